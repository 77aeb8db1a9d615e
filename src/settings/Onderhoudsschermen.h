// The maintenance forms, each shown modally by the main window from its menu entry.
#pragma once

class QWidget;

namespace tv::common { class Session; }

namespace tv::settings {

using common::Session;

// "ID_Comprimerenenreparerendatabase"
void OpenFrmCompactDatabase(Session& s, QWidget* parent);
// "ID_Veiligstellenbestanden" and the tool-bar button "backup"
void OpenWizBackup(Session& s, QWidget* parent);
// "ID_Terugplaatsen bestanden"
void OpenWizRestore(Session& s, QWidget* parent);
// "ID_Overzettenstambestanden"
void OpenFrmStambestanden(Session& s, QWidget* parent);

} // namespace tv::settings
