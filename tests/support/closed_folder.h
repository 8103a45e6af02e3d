#pragma once
// A folder whose files may be written but in which no file can be created,
// like a shared folder of mode 555 holding files of mode 666. The superuser,
// whom modes do not stop, loses the right to override them on this thread
// while the folder is closed.

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>

class ClosedFolder {
  public:
    // Closes `path`, an existing folder; Closed() says whether that worked.
    explicit ClosedFolder(const QString& path) : path_(QFile::encodeName(path)) {
        closed_ = ::chmod(path_.constData(), 0555) == 0 && ObeyModes(true);
    }
    ~ClosedFolder() { Open(); }
    ClosedFolder(const ClosedFolder&) = delete;
    ClosedFolder& operator=(const ClosedFolder&) = delete;

    bool Closed() const { return closed_; }
    // Lets files be created in the folder again.
    void Open() {
        if (!closed_) return;
        ObeyModes(false);
        ::chmod(path_.constData(), 0755);
        closed_ = false;
    }

  private:
    // Capabilities belong to a thread: only this one stops overriding modes.
    bool ObeyModes(bool obey) {
        if (geteuid() != 0) return true;
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2] = {};
        if (syscall(SYS_capget, &header, data) != 0) return false;
        const unsigned mask = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
        data[0].effective = obey ? (data[0].effective & ~mask) : (data[0].effective | mask);
        return syscall(SYS_capset, &header, data) == 0;
    }

    QByteArray path_;
    bool closed_ = false;
};
