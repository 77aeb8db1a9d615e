// Scripted answers for the message and file-dialog seams: a test says which messages it
// expects (by a part of their text) and how they are answered; any other message fails
// the test at once and is answered with the first button.
#pragma once

#include "platform/ui/Ui.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <deque>

namespace tv::test {

struct ShownMessage {
    QString text;
    int flags;
    QString title;
};

// A file or folder choice as the program asked it.
struct AskedFile {
    QString caption;
    QString dir;
    QString filter; // empty for a folder choice
};

class ScriptedUi : public ui::UiServices {
public:
    ~ScriptedUi() override;

    // The next message must contain `part`; it is answered with `answer`.
    void expectMessage(const QString& part, int answer = ui::vbOK);
    // The next message must contain one of `parts` (an action that may fail or succeed).
    void expectOneOf(const QStringList& parts, int answer = ui::vbOK);
    // Answers for the next file or folder choice ("" = cancelled) and text question.
    void answerFile(const QString& path) { files_.push_back(path); }
    void answerText(const QString& text, bool ok = true) { texts_.push_back({text, ok}); }

    // From now on every message that is not expected, and every question and file choice,
    // is allowed: recorded and answered as a person who goes back would (Cancel, else No,
    // else the first button; no file, no text). For tests that open screens only to look at
    // them.
    void allowAnything() { vrij_ = true; }

    const std::vector<ShownMessage>& shown() const { return shown_; }
    // The last message shown, and message `i` (0 = the first). Where there is none, the test
    // fails naming what it looked for, and an empty message (no text, flags 0) stands in, so
    // that the checks after it fail too instead of reading past the list.
    const ShownMessage& lastShown() const;
    const ShownMessage& shownAt(std::size_t i) const;
    // Every file and folder choice asked, in order.
    const std::vector<AskedFile>& askedFiles() const { return asked_; }
    // The last file or folder choice asked; where none was, the test fails and an empty one
    // stands in.
    const AskedFile& lastAskedFile() const;
    // True when every expected message was shown.
    bool allShown() const { return expected_.empty(); }
    void clear();

    int message(QWidget* parent, const QString& text, int flags, const QString& title) override;
    bool inputText(QWidget* parent, const QString& prompt, const QString& title, QString& value) override;
    QString openFileName(QWidget*, const QString& c, const QString& d, const QString& f) override { return nextFile({c, d, f}); }
    QString saveFileName(QWidget*, const QString& c, const QString& d, const QString& f) override { return nextFile({c, d, f}); }
    QString folderName(QWidget*, const QString& c, const QString& d) override { return nextFile({c, d, {}}); }

private:
    QString nextFile(AskedFile asked);
    struct Expected { QStringList parts; int answer; };
    std::deque<Expected> expected_;
    std::deque<QString> files_;
    std::deque<std::pair<QString, bool>> texts_;
    std::vector<ShownMessage> shown_;
    std::vector<AskedFile> asked_;
    bool vrij_ = false;
};

} // namespace tv::test
