// The splash window shown from the login until the main window has loaded: it reads the
// local settings into the session while it shows what the program is doing.
#pragma once

#include "common/Schermklassen.h"
#include "common/Vensterstaat.h"

#include <QtWidgets/QWidget>

namespace tv::shell {

using common::Session;

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(Session& s, QWidget* parent = nullptr);
    ~frmSplash() override;

    // Shows the window, lets it paint and reads the local settings.
    void Form_Load();
    void SetSplashStatus(const QString& tekst);
    // Hides the window; SplashActief is False afterwards.
    void Form_Unload();

    // The splash that is loaded now, or nullptr. The administration chooser unloads it
    // with Unload(s) while s.venster.SplashActief is True.
    static frmSplash* huidige();
    static void Unload(Session& s);

    QLabel* lblStatus() const { return lblStatus_; }

private:
    Session& s_;
    QLabel* lblStatus_ = nullptr;
};

} // namespace tv::shell
