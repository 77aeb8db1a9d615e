#include "entry/EntryHulp.h"

#include "common/Foutafhandeling.h"

namespace tv::entry {

QString OnbekendeFoutMelding(const QString& procedure, const QString& gevolg, int foutNr, const QString& omschrijving)
{
    return common::OnbekendeFoutTekst({JournaliseringModule, procedure}, gevolg, foutNr, omschrijving);
}

QString OnbekendeFoutMelding(const QString& procedure, const QString& gevolg, const std::exception& fout)
{
    return common::OnbekendeFoutTekst({JournaliseringModule, procedure}, gevolg, &fout);
}

QString ValidatieFoutMelding(const std::exception* fout)
{
    return common::IsOntbrekendVeld(fout) ? common::OntbrekendVeldTekst() : common::OnverwachteFoutTekst(fout);
}

} // namespace tv::entry
