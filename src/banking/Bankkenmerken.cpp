#include "banking/Bankkenmerken.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QtCore/QCryptographicHash>

namespace tv::banking {

using db::Value;

namespace {

constexpr int KenmerkBreedte = 200;

} // namespace

QString KenmerkOpslag(const QString& kenmerk)
{
    if (kenmerk.size() <= KenmerkBreedte)
        return kenmerk;
    return QStringLiteral("#") +
           QString::fromLatin1(QCryptographicHash::hash(kenmerk.toUtf8(), QCryptographicHash::Sha256).toHex());
}

std::set<QString> GeboekteKenmerken(db::Database& d, const std::vector<QString>& kenmerken)
{
    std::set<QString> uit;
    for (const QString& k : kenmerken) {
        if (k.isEmpty())
            continue;
        auto q = d.query(QStringLiteral("SELECT 1 FROM Telebankkenmerken t WHERE t.Kenmerk = ? AND EXISTS "
                                        "(SELECT 1 FROM GrootboekMutaties m WHERE m.DagboekKode = t.DagboekKode "
                                        "AND m.BoekstukNr = t.BoekstukNr AND m.Boekingsjaar = t.Boekingsjaar)"),
                         {Value(KenmerkOpslag(k))});
        if (q.next())
            uit.insert(k);
    }
    return uit;
}

void BewaarKenmerken(db::Database& d, const std::vector<QString>& kenmerken, int dagboekKode,
                     const QString& boekstukNr, const QString& boekjaar)
{
    for (const QString& k : kenmerken) {
        if (k.isEmpty())
            continue;
        // A row left by a document removed since is replaced; GeboekteKenmerken checked first
        // that no standing posting has it.
        d.execute(QStringLiteral("INSERT OR REPLACE INTO Telebankkenmerken (Kenmerk, DagboekKode, BoekstukNr, Boekingsjaar) "
                                 "VALUES (?, ?, ?, ?)"),
                  {Value(KenmerkOpslag(k)), Value(dagboekKode), Value(boekstukNr), Value(boekjaar)});
    }
}

NieuweRegels LaatGeboekteRegelsWeg(db::Database& d, std::vector<Telebankregel> regels)
{
    std::vector<QString> kenmerken;
    kenmerken.reserve(regels.size());
    for (const Telebankregel& t : regels)
        kenmerken.push_back(t.kenmerk);
    const std::set<QString> geboekt = GeboekteKenmerken(d, kenmerken);
    NieuweRegels uit;
    uit.regels.reserve(regels.size());
    std::set<QString> gezien;
    for (Telebankregel& t : regels) {
        if (!t.kenmerk.isEmpty() && (geboekt.count(t.kenmerk) || !gezien.insert(t.kenmerk).second)) {
            ++uit.overgeslagen;
            uit.overgeslagenNetto += t[Kol::DC] == u"C" ? t.bedrag : -t.bedrag;
            continue;
        }
        uit.regels.push_back(std::move(t));
    }
    return uit;
}

QString OvergeslagenMelding(int aantal)
{
    if (aantal == 1)
        return QStringLiteral("1 regel van dit afschrift is al geboekt en is overgeslagen.");
    return QStringLiteral("%1 regels van dit afschrift zijn al geboekt en zijn overgeslagen.").arg(aantal);
}

QString AlGeboektMelding(int regel)
{
    return QStringLiteral("Regel %1 van dit afschrift is al geboekt; er is niets geboekt.").arg(regel);
}

} // namespace tv::banking
