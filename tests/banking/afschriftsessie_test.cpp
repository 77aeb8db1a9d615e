// The statement session's lines found by their ids however the lines were removed or put in
// another order since, and the window's rows written anew from their own lines after the
// matching, also when the list shows them in another order than the file.
#include "banking/TelebankFixture.h"

#include "banking/Afschriftsessie.h"
#include "banking/Telebanklijst.h"

namespace tv::test {

using namespace tv::banking;

namespace {

QStringList Nummers(const Afschriftsessie& s)
{
    QStringList l;
    for (const Afschriftregel& r : s.regels())
        l << r.nr;
    return l;
}

TEST(Afschriftsessie, EachLineIsFoundByItsIdAfterRemovalsAndEveryNewOrder)
{
    TestAdministratie t;
    Afschriftsessie sessie(t.session);
    std::vector<Afschriftregel> regels(5);
    for (std::size_t i = 0; i < regels.size(); ++i)
        regels[i].nr = QString::number(i + 1);
    sessie.zetRegels(regels, false);
    std::vector<std::int64_t> ids;
    for (const Afschriftregel& r : sessie.regels())
        ids.push_back(r.id);
    auto nr = [&](std::int64_t id) {
        const Afschriftregel* r = sessie.regel(id);
        return r ? r->nr : QStringLiteral("<geen>");
    };
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(nr(ids[i]), QString::number(i + 1));

    sessie.verwijder(ids[1]);
    EXPECT_EQ(nr(ids[1]), QStringLiteral("<geen>"));
    EXPECT_EQ(nr(ids[4]), QStringLiteral("5"));

    // The lines named in their order, the rest after them in theirs; an id twice or unknown
    // changes nothing.
    sessie.zetVolgorde({ids[4], ids[0], ids[4], 999});
    EXPECT_EQ(Nummers(sessie), (QStringList{"5", "1", "3", "4"}));
    for (const std::size_t i : {0, 2, 3, 4})
        EXPECT_EQ(nr(ids[i]), QString::number(i + 1));
    // A line changed through its id is that line in the session.
    sessie.regel(ids[3])->nr = QStringLiteral("4b");
    EXPECT_EQ(Nummers(sessie), (QStringList{"5", "1", "3", "4b"}));

    sessie.zetRegels({regels[0]}, false);
    EXPECT_EQ(nr(ids[0]), QStringLiteral("<geen>")); // a new read gives new ids
    EXPECT_EQ(nr(sessie.regels().front().id), QStringLiteral("1"));
    sessie.wis();
    EXPECT_EQ(sessie.regel(ids[0]), nullptr);
}

class SessieScherm : public TelebankTest {};

TEST_F(SessieScherm, AfterTheMatchingEveryRowShowsItsOwnLineInTheOrderTheListShows)
{
    vul(4, [](Administratie& a) {
        a.relatie(QStringLiteral("200"), QStringLiteral("Smit"), {.bankNr = QStringLiteral("123123123")});
    });
    open();
    kiesDagboek(QStringLiteral("Bank"));
    leesIn(bestand(giro({{"987654321", "50,00", "B"}, {"", "20,00", "A"}, {"123123123", "7,00", "B"}, {"555555555", "3,00", "B"}})));
    klikLijstKop(f->lvwTelebank, Kol::Bedrag);
    klikLijstKop(f->lvwTelebank, Kol::Bedrag); // descending: another order than the file's
    ASSERT_EQ(kolom(Kol::Bedrag), (QStringList{"50,00", "20,00", "7,00", "3,00"}));
    klik(f->cmdKoppel);
    EXPECT_EQ(kolom(Kol::Bedrag), (QStringList{"50,00", "20,00", "7,00", "3,00"}));
    EXPECT_EQ(kolom(Kol::Koppeling), (QStringList{"ja", "nee", "relnr.", "nee"}));
    EXPECT_EQ(kolom(Kol::Relatienr), (QStringList{"100", "-", "200", "nee"}));
    EXPECT_EQ(kolom(Kol::Factuurnr), (QStringList{"F1", "-", "nee", "nee"}));
    EXPECT_TRUE(f->lijst().aangevinkt(0));
    EXPECT_FALSE(f->lijst().aangevinkt(2));
    EXPECT_TRUE(f->lijst().rij(3).vet);
}

} // namespace

} // namespace tv::test
