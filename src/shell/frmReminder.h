// The small note with what the open administration still lacks, in the top left corner of
// the main window's work area (below its menu and tool bars).
#pragma once

#include "common/Schermklassen.h"

#include <QtWidgets/QWidget>
#include <array>

namespace tv::shell {

using common::Session;

class frmReminder : public QWidget {
    Q_OBJECT
public:
    explicit frmReminder(Session& s, QWidget* parent = nullptr);
    // Redraws the rows from the flags in FormOpdracht; closes the window when none is set.
    void UpdateReminders();
    // The texts of the visible rows, top to bottom.
    QStringList rijen() const;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    Session& s_;
    std::array<QLabel*, 8> pictReminder_{};
    std::array<QLabel*, 8> label2_{};
    QLabel* pictClose_;
};

} // namespace tv::shell
