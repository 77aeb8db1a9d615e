// The seams through which screens ask a person something: message boxes, file and folder
// choices. The application wires them to Qt's dialogs; tests wire them to scripted answers,
// so nothing waits for a person.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class QWidget;

namespace tv::ui {

// Buttons, icons and default button of a message, combined with "|" (vbYesNo | vbQuestion | vbDefaultButton2).
enum MsgFlags : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

// The answers.
enum MsgResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

class UiServices {
public:
    virtual ~UiServices() = default;
    // A message box; returns the button chosen (vbOK ... vbNo).
    virtual int message(QWidget* parent, const QString& text, int flags, const QString& title) = 0;
    // A line of text asked for; false when cancelled.
    virtual bool inputText(QWidget* parent, const QString& prompt, const QString& title, QString& value) = 0;
    // File and folder choices; an empty text when cancelled. `filter` as Qt's
    // ("Zip-bestanden (*.zip)").
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    virtual QString folderName(QWidget* parent, const QString& caption, const QString& dir) = 0;
};

// The services of a run with a person at the screen (Qt's dialogs).
UiServices& qtUiServices();

} // namespace tv::ui
