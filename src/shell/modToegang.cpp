#include "shell/modToegang.h"

#include <QtCore/QFile>
#include <QtCore/QSaveFile>

#include <sodium.h>

#include <atomic>
#include <vector>

namespace tv::shell {

using namespace tv::common;

namespace {

std::atomic<unsigned long long> hashOps{crypto_pwhash_OPSLIMIT_INTERACTIVE};
std::atomic<size_t> hashMem{crypto_pwhash_MEMLIMIT_INTERACTIVE};

const QByteArray HashPrefix = QByteArrayLiteral("$argon2");

bool sodiumKlaar()
{
    static const bool ok = sodium_init() >= 0;
    return ok;
}

// One line of the access file as read.
struct ToegangRegel {
    QByteArray ruw;     // the line as stored, without its line end
    bool oud = false;   // scrambled form
    bool compleet = false; // holds the second ":"
    QString naam;
    QString code;       // the hash, or (old form) the plain code
    QString rechten;
};

bool leesRegels(const QString& path, std::vector<ToegangRegel>& regels)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray inhoud = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return false;
    for (QByteArray line : inhoud.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        ToegangRegel r;
        r.ruw = line;
        QString plain;
        if (line.contains(':')) {
            // A scrambled line never holds ":" (no character that can be typed scrambles to it).
            plain = QString::fromUtf8(line);
        } else {
            r.oud = true;
            plain = UnscrambleText(QString::fromLatin1(line));
        }
        const qsizetype eerste = plain.indexOf(u':');
        if (eerste < 0)
            continue; // no login on this line
        r.naam = plain.left(eerste);
        const qsizetype tweede = plain.indexOf(u':', eerste + 1);
        r.compleet = tweede >= 0;
        if (r.compleet) {
            r.code = plain.mid(eerste + 1, tweede - eerste - 1);
            r.rechten = plain.mid(tweede + 1);
        } else {
            r.rechten = plain.mid(eerste + 1);
        }
        regels.push_back(std::move(r));
    }
    return true;
}

// Reads one decimal field "<naam>=<digits>" of a hash's parameter list; false when it is
// missing, empty, not all digits or too large to mean anything.
bool leesKostVeld(QByteArrayView veld, QByteArrayView naam, unsigned long long& waarde)
{
    if (!veld.startsWith(naam) || veld.size() <= naam.size() || veld.size() - naam.size() > 12)
        return false;
    waarde = 0;
    for (const char c : veld.sliced(naam.size())) {
        if (c < '0' || c > '9')
            return false;
        waarde = waarde * 10 + static_cast<unsigned long long>(c - '0');
    }
    return true;
}

// A hash whose cost is above what this program spends itself is no line it wrote: checking it
// would let the file decide how long the login takes and how much memory it claims. The
// parameters are read here, before the hash is handed to the verifier.
bool kostBinnenGrens(const QByteArray& hash)
{
    // $argon2id$v=19$m=<KiB>,t=<passes>,p=<lanes>$<salt>$<hash>
    const QList<QByteArray> delen = hash.split('$');
    if (delen.size() != 6 || !delen[0].isEmpty() || (delen[1] != "argon2id" && delen[1] != "argon2i") ||
        delen[2] != "v=19")
        return false;
    const QList<QByteArray> kosten = delen[3].split(',');
    unsigned long long m = 0, t = 0, p = 0;
    if (kosten.size() != 3 || !leesKostVeld(kosten[0], "m=", m) || !leesKostVeld(kosten[1], "t=", t) ||
        !leesKostVeld(kosten[2], "p=", p))
        return false;
    return p == 1 && t >= 1 && t <= hashOps.load() && m <= hashMem.load() / 1024;
}

bool bruikbaar(const ToegangRegel& r)
{
    if (!r.compleet)
        return false;
    if (r.oud)
        return true;
    const QByteArray hash = r.code.toLatin1();
    return hash.startsWith(HashPrefix) && kostBinnenGrens(hash);
}

const ToegangRegel* zoek(const std::vector<ToegangRegel>& regels, const QString& name)
{
    for (const auto& r : regels)
        if (r.naam == name)
            return &r;
    return nullptr;
}

bool maakHash(const QString& code, QByteArray& hash)
{
    if (!sodiumKlaar())
        return false;
    const QByteArray plain = NormaliseerToegang(code).toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, plain.constData(), size_t(plain.size()), hashOps.load(), hashMem.load()) != 0)
        return false;
    hash = QByteArray(out);
    return true;
}

QByteArray regelTekst(const QString& naam, const QByteArray& hash, const QString& rechten)
{
    return naam.toUtf8() + ':' + hash + ':' + rechten.toUtf8() + "\r\n";
}

bool schrijf(const QString& path, const QByteArray& inhoud, QString* fout)
{
    QSaveFile f(path);
    // Unbuffered, so a short write is seen here and never renamed into place.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || f.write(inhoud) != inhoud.size() || !f.commit()) {
        if (fout)
            *fout = QStringLiteral("Het bestand %1 kon niet worden geschreven (%2).").arg(path, f.errorString());
        return false;
    }
    // The hashes are no secret by themselves, but nobody outside needs them.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    return true;
}

bool geldigVeld(const QString& s)
{
    return !s.contains(u':') && !s.contains(u'\r') && !s.contains(u'\n');
}

// Writes the file again with `name`'s line in the current form (and every other line of
// the old form hashed as well, so no scrambled code stays behind).
void herschrijf(const QString& path, const std::vector<ToegangRegel>& regels, const QString& name, const QString& code)
{
    QByteArray inhoud;
    bool gedaan = false;
    for (const auto& r : regels) {
        QByteArray hash;
        if (!gedaan && r.naam == name) {
            gedaan = true;
            if (!maakHash(code, hash))
                return;
        } else if (r.oud && r.compleet && geldigVeld(r.naam)) {
            if (!maakHash(r.code, hash))
                return;
        } else {
            inhoud += r.ruw + "\r\n";
            continue;
        }
        inhoud += regelTekst(r.naam, hash, r.rechten);
    }
    schrijf(path, inhoud, nullptr);
}

} // namespace

QString NormaliseerToegang(const QString& text) { return text.trimmed().toLower(); }

int ZoekGebruiker(const QString& path, const QString& name)
{
    std::vector<ToegangRegel> regels;
    if (!leesRegels(path, regels))
        return 2;
    const ToegangRegel* r = zoek(regels, name);
    if (!r)
        return 1;
    return bruikbaar(*r) ? 0 : 2;
}

QString GetGebruikersrechten(const QString& path, const QString& name)
{
    std::vector<ToegangRegel> regels;
    if (!leesRegels(path, regels))
        return {};
    const ToegangRegel* r = zoek(regels, name);
    return r ? r->rechten : QString();
}

ToegangsCheck ControleerToegangskode(const QString& path, const QString& name, const QString& code)
{
    std::vector<ToegangRegel> regels;
    if (!leesRegels(path, regels))
        return ToegangsCheck::Corrupt;
    const ToegangRegel* r = zoek(regels, name);
    if (!r || !bruikbaar(*r))
        return ToegangsCheck::Corrupt;
    if (r->oud) {
        if (r->code.trimmed().toUpper() != code.trimmed().toUpper())
            return ToegangsCheck::Onjuist;
        herschrijf(path, regels, name, code);
        return ToegangsCheck::Juist;
    }
    if (!sodiumKlaar())
        return ToegangsCheck::Corrupt;
    const QByteArray hash = r->code.toLatin1();
    const QByteArray plain = NormaliseerToegang(code).toUtf8();
    if (crypto_pwhash_str_verify(hash.constData(), plain.constData(), size_t(plain.size())) != 0)
        return ToegangsCheck::Onjuist;
    if (crypto_pwhash_str_needs_rehash(hash.constData(), hashOps.load(), hashMem.load()) != 0)
        herschrijf(path, regels, name, code);
    return ToegangsCheck::Juist;
}

bool SchrijfToegangBestand(const QString& path, const QString& name, const QString& code, QString* fout)
{
    const QString naam = NormaliseerToegang(name);
    if (naam.isEmpty()) {
        if (fout)
            *fout = QStringLiteral("Er is geen inlognaam ingegeven.");
        return false;
    }
    if (!geldigVeld(naam) || !geldigVeld(code)) {
        if (fout)
            *fout = QStringLiteral("Een inlognaam of wachtwoord mag geen \":\" bevatten.");
        return false;
    }
    QByteArray hash;
    if (!maakHash(code, hash)) {
        if (fout)
            *fout = QStringLiteral("Het wachtwoord kon niet worden versleuteld.");
        return false;
    }
    return schrijf(path, regelTekst(naam, hash, VolledigeRechten), fout);
}

void ZetToegangHashLimieten(unsigned long long opslimit, size_t memlimit)
{
    hashOps = opslimit;
    hashMem = memlimit;
}

void ZetStandaardToegangHashLimieten()
{
    ZetToegangHashLimieten(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
}

LoginUitslag ControleerLogin(const QString& path, const QString& name, const QString& code)
{
    switch (ZoekGebruiker(path, name)) {
    case 1: return LoginUitslag::OnbekendeNaam;
    case 2: return LoginUitslag::Corrupt;
    default: break;
    }
    switch (ControleerToegangskode(path, name, code)) {
    case ToegangsCheck::Juist: return LoginUitslag::Juist;
    case ToegangsCheck::Onjuist: return LoginUitslag::OnjuisteCode;
    case ToegangsCheck::Corrupt: break;
    }
    return LoginUitslag::Corrupt;
}

} // namespace tv::shell
