/*
 * Address dialog that exchanges its values with the caller through the session's shared
 * DialoogVelden slots. Laden copies the slots into the text fields and code lists, and OK writes
 * them back. The caller therefore fills the slots before Laden and reads them after the dialog is
 * accepted.
 */
#include "relations/frmRelatiesBedrijfadres.h"

#include "common/CodeLijst.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/Schermregels.h"
#include "common/Veldregels.h"
#include "relations/Adresgegevens.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace tv::relations {

using namespace tv::common;

frmRelatiesBedrijfadres::frmRelatiesBedrijfadres(Session& s, QWidget* parent)
    : Adresdialoog(s, parent,
                   {QStringLiteral("Detailinformatie adresgegevens"), QStringLiteral("Bedrijf - adresgegevens"),
                    QStringLiteral("Factuur - adresgegevens"), QStringLiteral("Contactpersoongegevens"),
                    QStringLiteral("Kopie")})
{
    setObjectName(QStringLiteral("frmRelatiesBedrijfadres"));
    // The cast is unchecked: the base class must already have given knoppenVlak a QBoxLayout.
    auto* rij = static_cast<QBoxLayout*>(knoppenVlak->layout());
    cmdOK = common::NieuweKnop(knoppenVlak, rij, "cmdOK", QStringLiteral("OK"));
    cmdAnnuleren = common::NieuweKnop(knoppenVlak, rij, "cmdAnnuleren", QStringLiteral("&Annuleren"));
    regels_->knop(cmdOK, [this] { cmdOK_Click(); });
    regels_->knop(cmdAnnuleren, [this] { reject(); });
}

void frmRelatiesBedrijfadres::Laden()
{
    vulLijsten();
    const auto& v = s_.overdracht.DialoogVelden;
    auto codes = [&](int eersteLijst) {
        for (int i = 0; i < 3; ++i) {
            // A list's slot lies 30 above its index: codes(10) reads slots 40 to 42 for lists 10
            // to 12. An empty slot leaves that list as vulLijsten left it.
            const QString& waarde = v[size_t(eersteLijst + 30 + i)];
            if (!waarde.isEmpty())
                SetCodeComboValue(usercombo(eersteLijst + i), int(leadingNumber(waarde)));
        }
    };
    codes(10);
    for (auto& [i, vak] : UserText)
        vak->setText(v[size_t(i)]);
    codes(13);
}

void frmRelatiesBedrijfadres::cmdOK_Click()
{
    auto& v = s_.overdracht.DialoogVelden;
    // Clearing comes first so that slots without a field here return empty, not with the caller's
    // old value.
    for (int i = 0; i <= 50; ++i)
        v[size_t(i)].clear();
    for (auto& [i, lijst] : UserCombo)
        v[size_t(i + 30)] = QString::number(GetCodeComboValue(lijst, -1));
    for (auto& [i, vak] : UserText)
        v[size_t(i)] = vak->text();
    accept();
}

} // namespace tv::relations
