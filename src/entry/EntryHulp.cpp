#include "entry/EntryHulp.h"

#include "platform/db/DbError.h"

namespace tv {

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

} // namespace tv
