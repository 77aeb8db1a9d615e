/*
 * Puts into Dutch sentences who else is in a year folder, and takes this program's own presence
 * there. BezoekJaar is the one function that acts. The Jaarbezoek it returns owns the lock, and a
 * refused one goes to AnderJaarBezetTekst or AnderJaarSchrijfTekst, which say why. The texts are
 * built in layers: AanwezigeTekst names one program, InGebruikBijTekst puts each on its own line,
 * and the longer messages wrap that list.
 */
#include "common/Aanwezigheid.h"

#include "common/Foutafhandeling.h"
#include "common/SessieKern.h"
#include "platform/files/Systeemfout.h"

namespace tv::common {

QString AanwezigeTekst(const db::Aanwezige& a)
{
    // With neither name known it is an unknown program. With only the user missing it is an
    // unknown user, and the computer still follows below.
    QString t = a.gebruiker.isEmpty() && a.computer.isEmpty() ? QStringLiteral("een onbekend programma")
                                                               : a.gebruiker.isEmpty() ? QStringLiteral("een onbekende gebruiker")
                                                                                       : a.gebruiker;
    if (!a.computer.isEmpty())
        t += QStringLiteral(" op de computer ") + a.computer;
    if (a.sinds.isValid())
        t += QStringLiteral(" (sinds ") + a.sinds.toString(QStringLiteral("dd-MM-yyyy HH:mm")) + u')';
    return t;
}

QString InGebruikBijTekst(const std::vector<db::Aanwezige>& wie)
{
    QString t;
    for (const db::Aanwezige& a : wie) {
        // The break goes before each line but the first, so the list never ends in one and the
        // callers add their own. An empty list gives an empty text.
        if (!t.isEmpty())
            t += CrLf;
        t += QStringLiteral("In gebruik bij ") + AanwezigeTekst(a) + u'.';
    }
    return t;
}

QString JaarBezetTekst(const std::vector<db::Aanwezige>& wie, bool hierAlleen)
{
    QString t = QStringLiteral("Dit boekjaar is op dit moment elders in gebruik en kan hier niet worden geopend.")
              + CrLf + InGebruikBijTekst(wie) + CrLf + CrLf;
    if (hierAlleen)
        t += QStringLiteral("Deze computer bereikt de administratie via een verbinding die een boekjaar niet met andere "
                            "computers kan delen (zoals een netwerkmap zonder vergrendeling). Het boekjaar kan hier pas "
                            "worden geopend als het overal elders is gesloten.");
    else
        t += QStringLiteral("Daar wordt het boekjaar alleen gebruikt: het kan pas worden geopend als het daar is gesloten.");
    return t;
}

QString GeenAanwezigheidTekst(int systeemFout)
{
    return QStringLiteral("Deze computer bereikt de administratie via een verbinding die een boekjaar niet met andere "
                          "computers kan delen. Het boekjaar kan hier alleen worden geopend als het programma in de folder "
                          "van het boekjaar kan vastleggen dat het hier in gebruik is, en dat is niet gelukt (%1).")
        .arg(files::SysteemReden(systeemFout));
}

Jaarbezoek BezoekJaar(const Session& s, const QString& map, const std::vector<db::Aanwezige>& overnemen)
{
    db::PresenceLock::Poging p =
        db::PresenceLock::neem(map, {s.GebruikerNaam, s.klok.nu()}, db::PresenceLock::Doel::Openen, overnemen);
    Jaarbezoek b;
    b.bezet = std::move(p.bezet);
    b.systeemFout = p.systeemFout;
    // Where the way to the folder cannot share the year, the presence is all that keeps others
    // out: without it the year stays shut. Elsewhere a folder that takes no file (read only) is
    // used as it was without one.
    b.toegestaan = b.bezet.empty() && (p.lock || db::PresenceLock::deelwijzeVan(map) == db::Deelwijze::Gedeeld);
    // Moved last: the line above still tests p.lock, and once moved from it would be empty, so a
    // year that cannot be shared would be refused although its presence was taken.
    b.lock = std::move(p.lock);
    return b;
}

QString AnderJaarBezetTekst(const QString& jaar, const QString& gevolg, const Jaarbezoek& b)
{
    // Holders come first, as they can be named. With none, a refused visit means that the presence
    // could not be made, and the system's error is the reason given. Both markers are filled in
    // one arg call, so a "%1" inside `gevolg` stays as it is.
    if (!b.bezet.empty())
        return QStringLiteral("Het boekjaar %1 is op dit moment elders in gebruik; %2").arg(jaar, gevolg) + CrLf
               + InGebruikBijTekst(b.bezet);
    return QStringLiteral("Het boekjaar %1 kan hier niet worden geopend; %2").arg(jaar, gevolg) + CrLf
           + GeenAanwezigheidTekst(b.systeemFout);
}

QString AnderJaarSchrijfTekst(const QString& jaar, const QString& gevolg, const Jaarbezoek& b)
{
    // The full-disk text is for a full disk with nobody in the year; every other refusal reads the
    // same as for reading.
    if (!b.bezet.empty() || !files::IsVolFout(b.systeemFout))
        return AnderJaarBezetTekst(jaar, gevolg, b);
    // `gevolg` is worded to follow a semicolon, but here it opens a sentence: "er is niets
    // geboekt." becomes "Er is niets geboekt." An empty text has no first character to change.
    QString zin = gevolg;
    if (!zin.isEmpty())
        zin[0] = zin[0].toUpper();
    return SchijfVolTekst(zin);
}

std::optional<QString> OvernameVraag(const std::vector<db::Aanwezige>& wie)
{
    // Without this test an empty list would pass the loop below and lead to a question about
    // nobody.
    if (wie.empty())
        return std::nullopt;
    // One presence that is not Onzeker is enough to drop the question, even among several that
    // are.
    for (const db::Aanwezige& a : wie)
        if (a.staat != db::Aanwezige::Staat::Onzeker)
            return std::nullopt;
    return QStringLiteral("Dit boekjaar is in gebruik op een andere computer:") + CrLf + InGebruikBijTekst(wie) + CrLf + CrLf
           + QStringLiteral("Vanaf deze computer is niet te zien of het programma daar nog draait. Is die computer "
                            "uitgevallen of het programma daar afgebroken, dan kunt u het boekjaar overnemen. Neem het "
                            "alleen over als u zeker weet dat het boekjaar daar niet meer geopend is: anders kan de "
                            "administratie beschadigd raken.")
           + CrLf + CrLf + QStringLiteral("Wilt u het boekjaar overnemen?");
}

} // namespace tv::common
