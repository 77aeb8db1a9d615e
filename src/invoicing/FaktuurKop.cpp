/*
 * Packs the letterhead record into its fixed byte layout, unpacks it again, and keeps those bytes
 * in one file. Packing and unpacking share a single table of offsets and widths, so a field moved
 * there moves for reader and writer alike. Packing needs a buffer that already has its full size;
 * unpacking accepts fewer bytes. The closing text comes from the database and has no part in that
 * layout.
 */
#include "invoicing/FaktuurKop.h"

#include "common/Ansi.h"
#include "common/SessieKern.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

namespace tv::invoicing {

namespace {

struct Veld {
    int offset, lengte;
};
// Offsets follow from the widths before them: 143 + 10 = 153 and 153 + 10 = 163, where the point
// size starts. Afbeelding takes bytes 167 to 421, so Positie follows at 422; Iban lies past the
// 424 bytes of the normal record.
constexpr Veld Naam{0, 35}, Adres{35, 35}, Postcode{70, 8}, Plaats{78, 35}, Telefoon{113, 15}, Fax{128, 15},
    Banknr{143, 10}, Gironr{153, 10}, Afbeelding{167, 255}, Iban{FaktuurKopLengte, 34};
constexpr int Puntgrootte = 163, Vet = 165, Positie = 422;

void zetTekst(QByteArray& b, Veld v, const QString& t)
{
    // The cut comes after the conversion, so the width counts bytes. Padding to exactly `lengte`
    // keeps the replace from shifting the fields behind this one.
    QByteArray a = common::NaarAnsi(t).left(v.lengte);
    a.append(QByteArray(v.lengte - a.size(), ' '));
    b.replace(v.offset, v.lengte, a);
}

void zetGetal(QByteArray& b, int offset, qint16 n)
{
    // -1 becomes 0xFFFF, written as FF FF; 300 (0x012C) becomes 2C 01.
    const auto u = quint16(n);
    b[offset] = char(u & 0xFF);
    b[offset + 1] = char(u >> 8);
}

// The bytes of the field that the file holds (fewer for a short file).
QByteArray deel(const QByteArray& b, Veld v)
{
    if (v.offset >= b.size())
        return {};
    return b.mid(v.offset, v.lengte);
}

QString leesTekst(const QByteArray& b, Veld v)
{
    QByteArray a = deel(b, v);
    a.replace('\0', ' ');
    return common::VanAnsi(a);
}

qint16 leesGetal(const QByteArray& b, int offset)
{
    // quint8 keeps a byte of 0x80 or more from being sign-extended before the two are joined; FF
    // FF gives -1 again.
    const auto lo = offset < b.size() ? quint8(b[offset]) : 0;
    const auto hi = offset + 1 < b.size() ? quint8(b[offset + 1]) : 0;
    return qint16(quint16(lo | (hi << 8)));
}

} // namespace

QByteArray FaktuurKopBytes(const FaktuurKopRecord& r)
{
    QByteArray b(FaktuurKopLengte, '\0');
    zetTekst(b, Naam, r.KopNaam);
    zetTekst(b, Adres, r.KopAdres);
    zetTekst(b, Postcode, r.KopPostcode);
    zetTekst(b, Plaats, r.KopPlaats);
    zetTekst(b, Telefoon, r.KopTelefoon);
    zetTekst(b, Fax, r.KopFax);
    if (r.KopBanknr.trimmed().size() > Banknr.lengte) {
        zetTekst(b, Banknr, QString());
        // These 34 bytes have to exist before the field at 424 is written. An account of 18
        // characters makes a record of 458 bytes, the last 16 blank.
        b.append(QByteArray(Iban.lengte, ' '));
        zetTekst(b, Iban, r.KopBanknr.trimmed());
    } else {
        zetTekst(b, Banknr, r.KopBanknr);
    }
    zetTekst(b, Gironr, r.KopGironr);
    zetGetal(b, Puntgrootte, r.KopPuntgrootte);
    zetGetal(b, Vet, r.KopVet ? -1 : 0);
    if (r.AfbeeldingNooitGezet && r.KopAfbeelding.isEmpty())
        b.replace(Afbeelding.offset, Afbeelding.lengte, QByteArray(Afbeelding.lengte, '\0'));
    else
        zetTekst(b, Afbeelding, r.KopAfbeelding);
    zetGetal(b, Positie, r.KopPositie);
    return b;
}

FaktuurKopRecord FaktuurKopUitBytes(const QByteArray& b)
{
    FaktuurKopRecord r;
    r.KopNaam = leesTekst(b, Naam);
    r.KopAdres = leesTekst(b, Adres);
    r.KopPostcode = leesTekst(b, Postcode);
    r.KopPlaats = leesTekst(b, Plaats);
    r.KopTelefoon = leesTekst(b, Telefoon);
    r.KopFax = leesTekst(b, Fax);
    r.KopBanknr = leesTekst(b, Banknr);
    // A file of 424 bytes yields nothing here, so the field of ten stands.
    if (const QString iban = leesTekst(b, Iban).trimmed(); !iban.isEmpty())
        r.KopBanknr = iban;
    r.KopGironr = leesTekst(b, Gironr);
    r.KopPuntgrootte = leesGetal(b, Puntgrootte);
    r.KopVet = leesGetal(b, Vet) != 0;
    const QByteArray afb = deel(b, Afbeelding);
    // Also true when the file ends before the picture field: no bytes and no zeros, 0 == 0.
    r.AfbeeldingNooitGezet = afb.count('\0') == afb.size();
    r.KopAfbeelding = r.AfbeeldingNooitGezet ? QString() : leesTekst(b, Afbeelding);
    // A missing position cannot read as 0, which already means a logo with the address under it.
    r.KopPositie = Positie < b.size() ? leesGetal(b, Positie) : qint16(-1);
    return r;
}

QString FaktuurKopPad(const common::Session& s) { return s.DataPad + FaktuurKopBestand; }

std::optional<FaktuurKopRecord> LeesFaktuurKop(const QString& pad)
{
    const QFileInfo info(pad);
    if (!info.isFile())
        return std::nullopt;
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return FaktuurKopUitBytes(f.read(FaktuurKopLengteMetIban));
}

void SchrijfFaktuurKop(const QString& pad, const FaktuurKopRecord& r)
{
    // A read-only folder or file is refused, whoever runs the program: the rename into place
    // would pass over it otherwise.
    constexpr auto schrijven = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    const QFileInfo bestand(pad);
    const QFileInfo map(bestand.absolutePath());
    // Refused only when none of the three write bits is set. A folder that does not exist passes
    // here and fails at the open below.
    if (map.exists() && !(map.permissions() & schrijven))
        throw FaktuurKopBestandFout(QStringLiteral("De map ") + QDir::toNativeSeparators(map.filePath())
                                    + QStringLiteral(" is alleen-lezen; het bestand ") + FaktuurKopBestand
                                    + QStringLiteral(" is niet opgeslagen."));
    if (bestand.isFile() && !(bestand.permissions() & schrijven))
        throw FaktuurKopBestandFout(QStringLiteral("Het bestand ") + QDir::toNativeSeparators(pad)
                                    + QStringLiteral(" is alleen-lezen en is niet opgeslagen."));
    QSaveFile f(pad);
    const QByteArray b = FaktuurKopBytes(r);
    // The target stays untouched until the commit succeeds; a failed or short write skips the
    // commit, and QSaveFile then drops its temporary file.
    if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size() || !f.commit())
        throw FaktuurKopBestandFout(QStringLiteral("Het bestand ") + FaktuurKopBestand + QStringLiteral(" kon niet worden opgeslagen: ")
                             + f.errorString());
}

QString LeesSluitregel(db::Database& d)
{
    auto q = d.query(QStringLiteral("SELECT sluitregelmemo FROM Sluitregel ORDER BY rowid LIMIT 1"));
    return q.next() ? q.value(0).toString() : QString();
}

} // namespace tv::invoicing
