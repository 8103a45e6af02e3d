#pragma once
// Doubles shared by the dialog, report and source text tests: a host that
// records beeps, a recorder of opened addresses, scripted message boxes.

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QMouseEvent>
#include <QObject>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/dialog_box.h"
#include "document/new_cloud.h"
#include "pipeline/engine.h"
#include "platform/host.h"
#include "support/program_folder_fixture.h"
#include "support/recording_host.h"

namespace dialogs_testing {

// Takes the place of the desktop for local files while it lives.
class OpenedUrls : public QObject {
    Q_OBJECT
  public:
    OpenedUrls() { QDesktopServices::setUrlHandler("file", this, "Open"); }
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler("file"); }
    std::vector<QUrl> urls;
  public slots:
    void Open(const QUrl& url) { urls.push_back(url); }
};

struct BoxShown {
    QString text;
    int style;
    QString caption;
};

// Answers the message boxes of the dialogs it is handed to from a script (OK
// when it runs out) and keeps what they showed.
class ScriptedBoxes {
  public:
    explicit ScriptedBoxes(std::deque<int> answers = {}) : answers_(std::move(answers)) {}
    DialogBoxHandler Handler() {
        return [this](const QString& text, int style, const QString& caption) {
            shown.push_back({text, style, caption});
            if (answers_.empty()) return kDialogAnswerOk;
            const int answer = answers_.front();
            answers_.pop_front();
            return answer;
        };
    }
    std::vector<BoxShown> shown;

  private:
    std::deque<int> answers_;
};

// An engine over a reset cloud in a program folder of its own.
struct DialogsFixtureEngine {
    ScopedProgramFolder folder;
    RecordingHost host;
    Engine engine;
    DialogsFixtureEngine() {
        ResetCloud(*engine.doc, folder.Path().toStdString());
        engine.host = &host;
    }
};

inline std::string FileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "<missing>";
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// A left click (press and release) in the middle of `widget`.
inline void ClickWidget(QWidget* widget) {
    const QPointF at = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(at);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, global, Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

// Runs `steps` once the next modal dialog has opened.
inline void WhenNextDialogOpens(std::function<void(QWidget* dialog)> steps) {
    QTimer::singleShot(0, [steps = std::move(steps)] { steps(QApplication::activeModalWidget()); });
}

inline bool FileExists(const QString& path) {
    return QFile::exists(path);
}

}  // namespace dialogs_testing
