// The main window: menus and tool bars from which every function is reached, the status
// bar with the open administration, and the reminder window.
#pragma once

#include "common/Schermklassen.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QMainWindow>
#include <functional>

class QToolBar;

namespace tv::shell {

using common::Session;

class frmReminder;

class frmHoofdmenu : public QMainWindow {
    Q_OBJECT
public:
    explicit frmHoofdmenu(Session& s, QWidget* parent = nullptr);
    ~frmHoofdmenu() override;

    // The start-up: initial database, chooser, settings, menus, status bar, reminders.
    // False when the chooser ended the program (the window is then not shown).
    bool MDIForm_Load();
    void ReadUserGegevens();
    void Reminder();
    void ChangeAdministratie();
    // The click of a menu or tool bar entry by its tool id.
    void ActiveToolBars_ToolClick(const QString& id);
    // The click of a button of the second tool bar by its key.
    void Toolbar_ButtonClick(const QString& key);
    // Status bar panel 1 reads "Administratie: " and the open administration.
    void ToonAdministratie();

    // The entry of a tool id (menu entries and menu titles), or nullptr.
    QAction* actie(const QString& id) const { return acties_.value(id); }
    QList<QAction*> alleActies() const { return acties_.values(); }
    QAction* toolbarKnop(const QString& key) const { return knoppen_.value(key); }
    QString statusTekst(int paneel) const;
    frmReminder* reminder() const { return reminder_; }
    bool InstellingenGelezen() const { return instellingenGelezen_; }
    // True once the program was ended (chooser left without a choice, Afsluiten, ...).
    bool ProgrammaBeeindigd() const { return beeindigd_; }

    // Tests replace the printer check.
    std::function<bool()> heeftPrinter;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void bouwMenus();
    void ververs();
    void menuStaten();
    void leesRegistry();
    bool kiesAdministratie();
    void beeindig();
    // Opens a form of the menu or the tool bar. The main window hands nothing over: what an
    // earlier form left in the hand-over texts is emptied first, so the form starts from its
    // own defaults.
    void openVanuitMenu(const QString& formulier);

    Session& s_;
    QHash<QString, QAction*> acties_;
    QHash<QString, QAction*> knoppen_;
    QToolBar* toolbar_ = nullptr;
    QLabel* paneel1_ = nullptr;
    QLabel* paneel2_ = nullptr;
    QLabel* pictLogo_ = nullptr;
    QPointer<frmReminder> reminder_;
    bool instellingenGelezen_ = false;
    bool toolbarBezig_ = false;
    bool beeindigd_ = false;
};

} // namespace tv::shell
