/*
 * Builds the shared parts of a setup dialog: BouwInstelvenster comes first and returns the
 * vertical layout, to which the caller adds its fields and button row; InstelKnop then fills that
 * row.
 */
#include "printing/Instelvenster.h"

#include "common/SessieKern.h"
#include "common/Veldregels.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace tv::printing {

using namespace tv::common;

QVBoxLayout* BouwInstelvenster(QDialog* venster, const QString& naam, const QString& kop)
{
    venster->setObjectName(naam);
    venster->setWindowTitle(ProductNaam);
    venster->setModal(true);
    // Created with the dialog as parent, the layout becomes the dialog's own, so this can be done
    // once per dialog.
    auto* hoofd = new QVBoxLayout(venster);
    auto* label = new QLabel(kop, venster);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    hoofd->addWidget(label);
    return hoofd;
}

QPushButton* InstelKnop(QDialog* venster, common::Veldregels& regels, QHBoxLayout* rij, const QString& tekst, const QString& naam,
                        std::function<void()> actie)
{
    auto* knop = new QPushButton(tekst, venster);
    knop->setObjectName(naam);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a field could then
    // press one.
    knop->setAutoDefault(false);
    rij->addWidget(knop);
    regels.knop(knop, std::move(actie));
    return knop;
}

} // namespace tv::printing
