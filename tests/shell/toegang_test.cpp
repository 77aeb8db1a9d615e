// The access file: hashed logins, the lookups, old scrambled lines, safe replacement.
#include "shell/modToegang.h"
#include "support/Bestandslimiet.h"
#include "support/LeesBestand.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <sodium.h>

using namespace tv::common;
using namespace tv::shell;

using namespace tv;
using tv::test::leesBestand;

namespace {

// Writes the bytes exactly as given and replaces what the file held, so that a test can set up
// lines the program's own writer would refuse or no longer makes. A failed ASSERT leaves only this
// helper; the calling test goes on.
void schrijfRuw(const QString& path, const QByteArray& inhoud)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The bytes are flushed when f goes out of scope, before the caller lets a lookup open the
    // file by its path.
    f.write(inhoud);
}

// A line as the program wrote it before: the whole plain line scrambled, one byte a character.
QByteArray oudeRegel(const QString& plain) { return ScrambleText(plain).toLatin1() + "\r\n"; }

// Gives each test an empty temporary folder that is removed with the fixture. The file itself is
// not made, so until a test writes it every lookup meets a missing file.
class AccessTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Must stay below dir: members are initialized in the order of declaration, and this one calls
    // dir.
    QString pad = dir.filePath(QStringLiteral("access.dat"));
};

TEST(Scramble, RoundTripAndLayout)
{
    // Position 0 must hold the last letter of the plain text, its code times ScrambleFactor. A
    // changed layout could still pass the round trip below, yet no longer read lines written
    // earlier.
    const QString abc = ScrambleText(QStringLiteral("abc"));
    ASSERT_EQ(abc.size(), 3);
    EXPECT_EQ(abc.at(0).unicode(), u'c' * ScrambleFactor);
    for (const QString& t : {QStringLiteral("jan:geheim:XXX"), QStringLiteral(" Piet Jansen "), QStringLiteral("~!@#$%^&*()"),
                            QString()}) {
        EXPECT_EQ(UnscrambleText(ScrambleText(t)), t);
        // A scrambled line stays one line.
        EXPECT_FALSE(ScrambleText(t).contains(u'\r') || ScrambleText(t).contains(u'\n'));
    }
    EXPECT_TRUE(IsScrambleBaar(QStringLiteral("abc ~")));
    // The é fits in one Latin-1 byte, so being one byte wide is not enough to be storable.
    EXPECT_FALSE(IsScrambleBaar(QStringLiteral("café")));
    // What cannot be stored comes back as "?", never as another letter.
    EXPECT_EQ(UnscrambleText(ScrambleText(QStringLiteral("José €"))), u"Jos? ?");
}

TEST_F(AccessTest, StoresAHashAndNeverTheCode)
{
    // The name goes in with blanks and a capital, and the line must start with "jan:": the writer
    // trims and lower-cases it.
    ASSERT_TRUE(SchrijfToegangBestand(pad, QStringLiteral("  Jan "), QStringLiteral("Geheim1")));
    const QByteArray inhoud = leesBestand(pad);
    EXPECT_TRUE(inhoud.startsWith("jan:$argon2id$")) << inhoud.constData();
    EXPECT_TRUE(inhoud.endsWith(":" + QByteArray(99, 'X') + "\r\n"));
    // The code compares without case, so it could leak in another spelling than the one typed;
    // each spelling is looked for both plain and scrambled.
    for (const QString& vorm : {QStringLiteral("geheim1"), QStringLiteral("Geheim1"), QStringLiteral("GEHEIM1")}) {
        EXPECT_FALSE(inhoud.contains(vorm.toUtf8()));
        EXPECT_FALSE(inhoud.contains(ScrambleText(vorm).toLatin1()));
    }
    // A fresh salt each time: the same login gives another line.
    ASSERT_TRUE(SchrijfToegangBestand(pad, QStringLiteral("jan"), QStringLiteral("Geheim1")));
    EXPECT_NE(leesBestand(pad), inhoud);

    // ZoekGebruiker answers 0 for found, 1 for no such name and 2 for a missing or damaged file.
    EXPECT_EQ(ZoekGebruiker(pad, QStringLiteral("jan")), 0);
    EXPECT_EQ(GetGebruikersrechten(pad, QStringLiteral("jan")), VolledigeRechten);
    // The code compares as the login always did: without case, blanks around it ignored.
    EXPECT_EQ(ControleerToegangskode(pad, QStringLiteral("jan"), QStringLiteral("GEHEIM1 ")), ToegangsCheck::Juist);
    EXPECT_EQ(ControleerToegangskode(pad, QStringLiteral("jan"), QStringLiteral("geheim2")), ToegangsCheck::Onjuist);
}

TEST_F(AccessTest, TheProgramsOwnHashCostIsInteractive)
{
    ZetStandaardToegangHashLimieten();
    const bool ok = SchrijfToegangBestand(pad, QStringLiteral("jan"), QStringLiteral("geheim"));
    // The cost outlasts this test, so the minimum is set before the first ASSERT; a failure there
    // would otherwise leave later tests hashing at the full cost.
    ZetToegangHashLimieten(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
    ASSERT_TRUE(ok);
    // The limit counts bytes and the hash line KiB: 67108864 / 1024 gives "$m=65536,t=2".
    EXPECT_TRUE(leesBestand(pad).contains(QByteArray("$m=") + QByteArray::number(crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024) +
                                   ",t=" + QByteArray::number(crypto_pwhash_OPSLIMIT_INTERACTIVE)));
}

TEST_F(AccessTest, RefusesLoginsThatCouldNeverBeTypedAtTheLogin)
{
    schrijfRuw(pad, "ongewijzigd");
    struct Geval { const char* naam; const char* code; };
    // Blank and empty names, then a ":" that would shift the fields, then a line end that would
    // split the line in two.
    for (const Geval g : {Geval{"   ", "x"}, Geval{"", "x"}, Geval{"ja:n", "x"}, Geval{"jan", "ge:heim"}, Geval{"ja\nn", "x"}, Geval{"jan", "ge\rheim"}}) {
        QString fout;
        EXPECT_FALSE(SchrijfToegangBestand(pad, QString::fromUtf8(g.naam), QString::fromUtf8(g.code), &fout)) << g.naam;
        EXPECT_FALSE(fout.isEmpty());
    }
    // The refusal must come before anything is written, so even this content, which is no login
    // line, stays.
    EXPECT_EQ(leesBestand(pad), "ongewijzigd");
}

TEST_F(AccessTest, LookupsReadEveryLineAndTakeTheFirstMatch)
{
    // A hashed line for "piet" between an empty line, a line without ":" and a second "piet".
    ASSERT_TRUE(SchrijfToegangBestand(pad, QStringLiteral("piet"), QStringLiteral("eerste")));
    const QByteArray eerste = leesBestand(pad);
    ASSERT_TRUE(SchrijfToegangBestand(pad, QStringLiteral("piet"), QStringLiteral("tweede")));
    const QByteArray tweede = leesBestand(pad);
    // The old line for klaas stands last: finding it shows that neither the empty line nor the one
    // without ":" stops the reading.
    schrijfRuw(pad, "\r\n" + ScrambleText(QStringLiteral("geen dubbelepunt")).toLatin1() + "\r\n" + eerste + tweede +
                        oudeRegel(QStringLiteral("klaas:kode:RR")));

    EXPECT_EQ(ZoekGebruiker(pad, QStringLiteral("piet")), 0);
    EXPECT_EQ(ControleerToegangskode(pad, QStringLiteral("piet"), QStringLiteral("eerste")), ToegangsCheck::Juist);
    // This is the code of the second piet line; the search stopped at the first, so it is wrong
    // here.
    EXPECT_EQ(ControleerToegangskode(pad, QStringLiteral("piet"), QStringLiteral("tweede")), ToegangsCheck::Onjuist);
    EXPECT_EQ(GetGebruikersrechten(pad, QStringLiteral("klaas")), QStringLiteral("RR"));
    // Names compare exactly: callers pass them trimmed and lower-cased.
    EXPECT_EQ(ZoekGebruiker(pad, QStringLiteral("Piet")), 1);
    // An empty name must not match the empty first line.
    EXPECT_EQ(ZoekGebruiker(pad, QString()), 1);
    // The whole text of a line without ":" is no name either.
    EXPECT_EQ(ZoekGebruiker(pad, QStringLiteral("geen dubbelepunt")), 1);
}

TEST_F(AccessTest, MissingOrDamagedDataIsCorrupt)
{
    // No file gives 2 and not 1, so a caller can tell it from an unknown user.
    EXPECT_EQ(ZoekGebruiker(pad, QStringLiteral("jan")), 2);
    EXPECT_EQ(ControleerToegangskode(pad, QStringLiteral("jan"), QStringLiteral("x")), ToegangsCheck::Corrupt);
    // A matching line without its second ":", and one whose code field is no hash.
    for (const QByteArray& inhoud : {oudeRegel(QStringLiteral("jan:geheim")), QByteArray("jan:geheim:XXX\r\n")}) {
        schrijfRuw(pad, inhoud);
        EXPECT_EQ(ZoekGebruiker(pad, QStringLiteral("jan")), 2) << inhoud.constData();
        // In the second line the typed code stands literally in the code field, and still it is
        // not accepted: plain text there is damage, not a login.
        EXPECT_EQ(ControleerToegangskode(pad, QStringLiteral("jan"), QStringLiteral("geheim")), ToegangsCheck::Corrupt);
    }
}

TEST_F(AccessTest, AHashAboveTheProgramsOwnCostIsADamagedFile)
{
    // At the program's own cost: a hash it wrote still verifies.
    ZetStandaardToegangHashLimieten();
    ASSERT_TRUE(SchrijfToegangBestand(pad, QStringLiteral("jan"), QStringLiteral("geheim")));
    const QByteArray eigen = leesBestand(pad);
    EXPECT_EQ(ControleerToegangskode(pad, QStringLiteral("jan"), QStringLiteral("geheim")), ToegangsCheck::Juist);

    const QByteArray kost = "m=" + QByteArray::number(crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024) +
                            ",t=" + QByteArray::number(crypto_pwhash_OPSLIMIT_INTERACTIVE) + ",p=1";
    // Were this text not in the line, the replace below would change nothing and each round would
    // test a valid hash.
    ASSERT_TRUE(eigen.contains("$" + kost + "$")) << eigen.constData();
    // The same line with other parameters. Checking the first would take seconds and a GiB, the
    // second would not end: the answer "corrupt" (never "wrong code") shows neither reached the
    // verifier.
    const QByteArray meerGeheugen = "m=" + QByteArray::number(crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024 + 1) +
                                    ",t=" + QByteArray::number(crypto_pwhash_OPSLIMIT_INTERACTIVE) + ",p=1";
    // The limit itself is tested one KiB above, at 65537. The others are a number too long for 64
    // bits, another p, a missing p, a zero, empty or negative figure, and swapped fields.
    for (const QByteArray& anders :
         {QByteArray("m=1048576,t=2,p=1"), QByteArray("m=65536,t=4294967295,p=1"), meerGeheugen,
          QByteArray("m=65536,t=99999999999999999999999,p=1"), QByteArray("m=65536,t=2,p=4"), QByteArray("m=65536,t=2"),
          QByteArray("m=65536,t=0,p=1"), QByteArray("m=,t=2,p=1"), QByteArray("m=-1,t=2,p=1"), QByteArray("t=2,m=64,p=1")}) {
        QByteArray regel = eigen;
        regel.replace(kost, anders);
        schrijfRuw(pad, regel);
        // The lookup by name alone already reports the damage, before any code is compared.
        EXPECT_EQ(ZoekGebruiker(pad, QStringLiteral("jan")), 2) << anders.constData();
        EXPECT_EQ(ControleerToegangskode(pad, QStringLiteral("jan"), QStringLiteral("geheim")), ToegangsCheck::Corrupt)
            << anders.constData();
        EXPECT_EQ(ControleerLogin(pad, QStringLiteral("jan"), QStringLiteral("geheim")), LoginUitslag::Corrupt);
    }
    // Under a lowered cost the same holds against the lowered figures.
    ZetToegangHashLimieten(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
    // The same line that verified above now exceeds the lowered limit, so the limit in force at
    // reading decides.
    schrijfRuw(pad, eigen);
    EXPECT_EQ(ControleerToegangskode(pad, QStringLiteral("jan"), QStringLiteral("geheim")), ToegangsCheck::Corrupt);
    ASSERT_TRUE(SchrijfToegangBestand(pad, QStringLiteral("jan"), QStringLiteral("geheim")));
    EXPECT_EQ(ControleerToegangskode(pad, QStringLiteral("jan"), QStringLiteral("geheim")), ToegangsCheck::Juist);
}

TEST_F(AccessTest, AnOldScrambledLineIsAcceptedOnceAndRewrittenHashed)
{
    // Two old logins, so that the test can see what one successful login does to the other's line.
    schrijfRuw(pad, oudeRegel(QStringLiteral("jan:geheim:") + VolledigeRechten) +
                        oudeRegel(QStringLiteral("kees:andere:") + VolledigeRechten));
    // A wrong code must not trigger the rewriting: the file stays the same byte for byte.
    EXPECT_EQ(ControleerToegangskode(pad, QStringLiteral("jan"), QStringLiteral("fout")), ToegangsCheck::Onjuist);
    EXPECT_EQ(leesBestand(pad), oudeRegel(QStringLiteral("jan:geheim:") + VolledigeRechten) +
                             oudeRegel(QStringLiteral("kees:andere:") + VolledigeRechten));

    EXPECT_EQ(ControleerToegangskode(pad, QStringLiteral("jan"), QStringLiteral(" GEHEIM")), ToegangsCheck::Juist);
    const QByteArray na = leesBestand(pad);
    EXPECT_TRUE(na.startsWith("jan:$argon2id$"));
    // Kees did not log in, but his line is hashed too; left scrambled, his code could still be
    // read back from it.
    EXPECT_TRUE(na.contains("\r\nkees:$argon2id$"));
    EXPECT_FALSE(na.contains(ScrambleText(QStringLiteral("geheim")).toLatin1()));
    EXPECT_FALSE(na.contains(ScrambleText(QStringLiteral("andere")).toLatin1()));
    EXPECT_FALSE(na.contains("geheim") || na.contains("andere"));
    // Both logins still hold, now against their hashes.
    EXPECT_EQ(ControleerToegangskode(pad, QStringLiteral("jan"), QStringLiteral("geheim")), ToegangsCheck::Juist);
    EXPECT_EQ(ControleerToegangskode(pad, QStringLiteral("kees"), QStringLiteral("Andere")), ToegangsCheck::Juist);
    EXPECT_EQ(GetGebruikersrechten(pad, QStringLiteral("kees")), VolledigeRechten);
}

TEST_F(AccessTest, AFailedWriteLeavesTheOldFileIntact)
{
    ASSERT_TRUE(SchrijfToegangBestand(pad, QStringLiteral("jan"), QStringLiteral("oud")));
    const QByteArray voor = leesBestand(pad);

    // The system refuses to let any file grow beyond a few bytes.
    QString fout;
    bool ok = true;
    {
        // The limit holds while limiet lives. One hashed line is far longer than 16 bytes, so the
        // write must fail; the block ends before the checks.
        test::Bestandslimiet limiet(16);
        ok = SchrijfToegangBestand(pad, QStringLiteral("piet"), QStringLiteral("nieuw"), &fout);
    }

    EXPECT_FALSE(ok);
    EXPECT_TRUE(fout.contains(pad)) << fout.toStdString();
    EXPECT_EQ(leesBestand(pad), voor);
    EXPECT_EQ(ControleerToegangskode(pad, QStringLiteral("jan"), QStringLiteral("oud")), ToegangsCheck::Juist);
    // Hidden files are listed too, so a half-written temporary file left in the folder would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("access.dat")});
}

} // namespace
