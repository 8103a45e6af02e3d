#pragma once
// A main window started in its own program folder, with the user played by
// queued answers to the boxes and file dialogs.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>
#include <deque>
#include <memory>
#include <vector>

#include "dialogs/export_dialog.h"
#include "document/cloud_file.h"
#include "platform/trace.h"
#include "platform/widgets/beep.h"
#include "platform/widgets/file_dialogs.h"
#include "platform/widgets/message_box.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "shell/window_layout.h"
#include "support/program_folder_fixture.h"

class ShellTest : public testing::Test {
  protected:
    ScopedProgramFolder folder;
    std::unique_ptr<MainWindow> window;
    std::vector<BoxRequest> boxes;
    std::deque<BoxAnswer> answers;  // an empty queue cancels
    std::vector<FileDialogRequest> fileRequests;
    std::deque<QString> fileAnswers;  // an empty queue cancels
    std::vector<int32_t> pickerCalls;
    std::deque<int32_t> pickerAnswers;  // an empty queue cancels

    // Plays the user at the boxes of the window the test starts (and of the
    // one it runs, when set after the start).
    std::function<BoxAnswer(const BoxRequest&)> boxResponder = [this](const BoxRequest& request) {
        boxes.push_back(request);
        if (answers.empty()) return BoxAnswer{kAnswerCancel, QString()};
        BoxAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    };
    // Plays the user at the export options dialog of the window the test
    // starts, when set before the start.
    std::function<std::optional<ExportOptions>(const ExportOptions& initial)> exportResponder;
    void SetBoxResponder(std::function<BoxAnswer(const BoxRequest&)> responder) {
        boxResponder = std::move(responder);
        if (window) window->Context().boxes.boxes.responder = boxResponder;
    }

    void TearDown() override {
        if (window) Close();
    }

    // Copies the shipped sample pictures into the program folder.
    void CopyResources() {
        QDir(folder.Path()).mkpath("files");
        QDir(folder.Path()).mkpath("masks");
        QFile::copy(QStringLiteral(TAGWISP_RESOURCES "/files/tagwisps.jpg"),
                    Path("files/tagwisps.jpg"));
        QFile::copy(QStringLiteral(TAGWISP_RESOURCES "/masks/circle.bmp"),
                    Path("masks/circle.bmp"));
        QFile::copy(QStringLiteral(TAGWISP_RESOURCES "/files/help.html"), Path("files/help.html"));
    }

    // `exposed`: wait until the window shows (a window of no size never does).
    MainWindow& Start(bool exposed = true) {
        window = std::make_unique<MainWindow>();
        window->Context().boxes.boxes.responder = boxResponder;
        window->Context().fileDialogs.responder = [this](const FileDialogRequest& request) {
            fileRequests.push_back(request);
            if (fileAnswers.empty()) return QString();
            QString answer = fileAnswers.front();
            fileAnswers.pop_front();
            return answer;
        };
        window->Context().exportOptions.responder = exportResponder;
        window->Context().pickColor = [this](int32_t color) {
            pickerCalls.push_back(color);
            if (pickerAnswers.empty()) return color;
            int32_t answer = pickerAnswers.front();
            pickerAnswers.pop_front();
            return answer;
        };
        window->StartUp();
        window->show();
        if (exposed) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        }
        return *window;
    }

    void Close() {
        window->close();
        window.reset();
    }

    void Answer(int code, const QString& text = QString()) { answers.push_back({code, text}); }

    void Dispatch(int id, int code = 0);

    QString Path(const QString& name) const { return folder.Path() + name; }

    static QByteArray FileBytes(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll();
    }

    static QByteArray Image(const CloudDocument& doc) {
        auto bytes = DocumentBytes(doc);
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    }

    CloudSettings& Settings() { return window->Context().engine.doc->Settings; }
};
