/*
 * Keeps the databases of the adjacent years locked while a posting checks its lines against them.
 * Holding a year either adds it to the shared list, sets the refusal or leaves the year out, so
 * the caller looks at the refusal before relying on eersteGeboekt. Years stay held until laatGaan
 * or destruction.
 */
#include "banking/Buurjaren.h"

#include "banking/Bankkenmerken.h"
#include "common/Bestand.h"
#include "common/SessieKern.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Schrijfslot.h"

#include <QtCore/QFileInfo>

namespace tv::banking {

QString BuurjaarDatabase(const common::Session& s, int jaar)
{
    if (jaar <= 0 || s.RootPad.isEmpty())
        return {};
    // Number and year are joined without a separator: 012 and 2024 give the folder 0122024/.
    const QString folder = common::MetSlash(s.RootPad) + s.HuidigAdminNr + QString::number(jaar) + u'/';
    return common::BestaandBestandPad(folder, common::DatabaseBestandsnaam);
}

Buurjaren::Buurjaren(common::Session& s) : s_(s) {}

Buurjaren::~Buurjaren() = default;

void Buurjaren::houd(int jaar)
{
    const QString pad = BuurjaarDatabase(s_, jaar);
    // After one refusal no further year is tried, so the first reason stands until laatGaan.
    if (pad.isEmpty() || weigering_)
        return;
    common::Jaarbezoek bezoek = common::BezoekJaar(s_, QFileInfo(pad).absolutePath());
    if (!bezoek.toegestaan) {
        weigering_ =
            common::AnderJaarSchrijfTekst(QString::number(jaar), QStringLiteral("er is niets geboekt."), bezoek);
        return;
    }
    std::unique_ptr<db::Schrijfslot> slot;
    try {
        slot = std::make_unique<db::Schrijfslot>(pad);
        if (!slot->database().hasTable(QStringLiteral("Telebankregels")))
            return;
    } catch (const db::DbError& e) {
        // Busy must reach the caller: skipping the year would let the posting pass unchecked
        // against it.
        if (e.isBusy())
            throw;
        return;
    }
    buren_.push_back({QString::number(jaar), std::move(bezoek), std::move(slot)});
}

void Buurjaren::houdVorig()
{
    // toInt gives 0 for text that is no number, and then no year is held.
    if (const int jaar = s_.HuidigBoekjaar.toInt(); jaar > 0)
        houd(jaar - 1);
}

void Buurjaren::houdVolgend()
{
    if (const int jaar = s_.HuidigBoekjaar.toInt(); jaar > 0)
        houd(jaar + 1);
}

std::optional<Buurjaren::Geboekt> Buurjaren::eersteGeboekt(const std::vector<Afschriftregel>& regels)
{
    std::optional<Geboekt> eerste;
    for (Buur& b : buren_) {
        const int k = EersteInAnderJaarGeboekteRegel(b.slot->database(), regels);
        // Hits at 4 and 2 give 2; on a tie the year held first wins.
        if (k >= 0 && (!eerste || k < eerste->regel))
            eerste = Geboekt{k, b.jaar};
    }
    return eerste;
}

void Buurjaren::laatGaan()
{
    buren_.clear();
    weigering_.reset();
}

QString AlInAnderJaarGeboektMelding(int regel, const QString& jaar)
{
    return QStringLiteral("Regel %1 van dit afschrift is al geboekt in het boekjaar %2; er is niets geboekt.")
        .arg(regel)
        .arg(jaar);
}

} // namespace tv::banking
