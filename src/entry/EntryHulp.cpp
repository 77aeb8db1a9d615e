#include "entry/EntryHulp.h"

#include "platform/db/DbError.h"

namespace tv::entry {

QString OnbekendeFoutMelding(const QString& procedure, const QString& gevolg, int foutNr, const QString& omschrijving)
{
    QString t = QStringLiteral("Er is een onbekende fout opgetreden in de module Journalisering: '%1'\n").arg(procedure);
    if (!gevolg.isEmpty())
        t += gevolg + u'\n';
    t += QStringLiteral("Mocht u deze fout kunnen reproduceren neem dan contact op met Kelvadorn BV.\n\n"
                        "Sluit dit onderdeel af en herstart het weer.\n\n");
    t += QStringLiteral("Foutmelding: %1 - %2").arg(foutNr).arg(omschrijving);
    return t;
}

QString OnbekendeFoutMelding(const QString& procedure, const QString& gevolg, const std::exception& fout)
{
    if (const auto* d = dynamic_cast<const db::DbError*>(&fout))
        return OnbekendeFoutMelding(procedure, gevolg, d->code(), d->message());
    return OnbekendeFoutMelding(procedure, gevolg, 0, QString::fromUtf8(fout.what()));
}

QString ValidatieFoutMelding(const std::exception* fout)
{
    const auto* d = dynamic_cast<const db::DbError*>(fout);
    const bool veldOntbreekt = d && (d->kind() == db::DbError::Kind::NoSuchField
                                     || (d->kind() == db::DbError::Kind::Sqlite
                                         && d->message().contains(QStringLiteral("no such column"), Qt::CaseInsensitive)));
    if (veldOntbreekt)
        return QStringLiteral("Een onderdeel van de datagegevens kon niet gevonden worden.\n"
                              "Waarschijnlijk heeft u een oude backup teruggeplaatst.\n\n"
                              "Installeer de laatste update zodat deze bestandsgegevens de juiste indeling krijgen.");
    return QStringLiteral("Er is een onverwachte fout opgetreden: \n")
           + (d ? d->message() : fout ? QString::fromUtf8(fout->what()) : QString());
}

} // namespace tv::entry
