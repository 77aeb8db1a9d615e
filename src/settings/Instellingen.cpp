/*
 * Moves the program settings between their stores and the settings form. One table ties each
 * listed column of the settings record to a box, a way of loading and a way of storing;
 * LoadUserGegevens walks it to fill InstellingenWaarden, and UserGegevensUitWaarden walks it to
 * build the values to write. The registry holds further settings, and Session carries copies that
 * loading and saving bring up to date. SaveUserGegevens writes the record first, then the
 * registry, then the session. The rest are checks before a save, rules for single fields, default
 * VAT codes and record counts.
 */
#include "settings/Instellingen.h"

#include "common/Bankrekening.h"
#include "common/SepaRegels.h"
#include "common/KeyFilter.h"
#include "common/Namen.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/BTWKoderingen.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/Tellingen.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "settings/LedenKoppeling.h"
#include "shell/Hoofdmenu.h"

namespace tv::settings {

using namespace tv::registry;
using namespace tv::common;
using namespace tv::shell;

namespace {

using db::Value;
using L = Laden;
using O = Opslaan;

// Makes one row of the table. aangemaakt is the value a new record gets, and std::nullopt leaves
// the column out of it; vast is the value O::Vast stores at each save, whatever the form holds.
VeldKoppeling V(const char* veld, int box, Laden l, Opslaan o, std::optional<Value> aangemaakt, Value vast = {})
{
    return VeldKoppeling{QString::fromLatin1(veld), box, l, o, std::move(vast), std::move(aangemaakt)};
}

const QString Leeg;

// The fields a created record takes from the open administration (and its number).
const char* const UitAdministratie[] = {"Naam", "Adres", "Huisnummer", "Postkode", "Woonplaats", "Boekjaar"};

} // namespace

// Built at the first call and kept for the life of the program, so the pointers that
// ZoekVeldKoppeling and VeldVanBox hand out stay valid. Box -1 means the column has no box of its
// own. The order of the rows is the order in which a save sets the fields. A new box also needs
// its number in PaginaVanBox if it falls outside the ranges there.
const std::vector<VeldKoppeling>& UserGegevensVelden()
{
    static const std::vector<VeldKoppeling> tabel = {
        // Company block and page "Algemeen". The created values of the first seven come from
        // the administration (NieuwUserGegevensRecord).
        V("Administratienummer", 40, L::Plat, O::Plat, Value(Leeg)),
        V("Naam", 0, L::Plat, O::Plat, Value(Leeg)),
        V("Adres", 2, L::Plat, O::Plat, Value(Leeg)),
        V("Huisnummer", 3, L::Plat, O::Plat, Value(Leeg)),
        V("Postkode", 4, L::Postcode, O::ZonderSpaties, Value(Leeg)),
        V("Woonplaats", 5, L::Plat, O::Plat, Value(Leeg)),
        V("Boekjaar", 18, L::Plat, O::Plat, Value(Leeg)),
        V("Periode", -1, L::Niet, O::Vast, Value(1), Value(0)),
        V("KontaktPersoon", 1, L::Plat, O::Plat, Value(Leeg)),
        V("PostAdres", 6, L::Plat, O::Plat, Value(Leeg)),
        V("PostHuisnummer", 7, L::Plat, O::Plat, Value(Leeg)),
        V("PostPostkode", 8, L::Postcode, O::ZonderSpaties, Value(Leeg)),
        V("PostWoonplaats", 9, L::Plat, O::Plat, Value(Leeg)),
        V("Email", 10, L::Plat, O::Plat, Value(Leeg)),
        V("TelefoonNr", 11, L::Plat, O::Plat, Value(Leeg)),
        V("MobielNr", 12, L::Plat, O::Plat, Value(Leeg)),
        V("Faxnr", 13, L::Plat, O::Plat, Value(Leeg)),
        V("GiroNr", 14, L::Plat, O::Plat, Value(Leeg)),
        V("BankNr", 15, L::Bankrekening, O::StripBank, Value(Leeg)),
        V("BankRelatie", 16, L::Plat, O::Plat, Value(Leeg)),
        V("GiroNrBank", 17, L::Plat, O::Plat, Value(Leeg)),
        V("BTWOptie", -1, L::Eigen, O::Eigen, Value(false)),
        V("BTWNr", 20, L::AlleenBijBTW, O::Plat, Value(Leeg)),
        V("KVKNR", 21, L::Plat, O::Plat, Value(Leeg)),
        V("KvkPlaats", 22, L::Plat, O::Plat, Value(Leeg)),
        V("DebiteurDagen1", 23, L::Plat, O::Getal, Value(30)),
        V("DebiteurDagen2", 24, L::Plat, O::Getal, Value(60)),
        V("DebiteurDagen3", 25, L::Plat, O::Getal, Value(90)),
        V("KrediteurDagen1", 26, L::Plat, O::Getal, Value(20)),
        V("KrediteurDagen2", 27, L::Plat, O::Getal, Value(40)),
        V("KrediteurDagen3", 28, L::Plat, O::Getal, Value(60)),
        // Page "Programma".
        V("RelatieNr", 29, L::Plat, O::TellerRelatie, Value("10000000")),
        V("RelNrInc", 30, L::Plat, O::StapEen, Value(1)),
        V("FAKTNR", 31, L::Plat, O::TellerFaktuur, Value("20010000")),
        V("GrbrekResultaat", 32, L::Plat, O::Rekening, Value("00000000")),
        V("GrbRekBetVerschil", 33, L::Plat, O::Rekening, Value("00000000")),
        V("GrbRekEuroVerschil", -1, L::Niet, O::Nullen, Value("00000000")),
        V("GrbRekUitzoeken", 60, L::Plat, O::Rekening, Value("00000000")),
        V("GrbRekDebiteuren", 61, L::Plat, O::Rekening, Value("00000000")),
        V("GrbRekCrediteuren", 62, L::Plat, O::Rekening, Value("00000000")),
        V("GrbrekKortingHoog", 63, L::Plat, O::Rekening, Value("00000000")),
        V("GrbrekKortingLaag", 64, L::Plat, O::Rekening, Value("00000000")),
        V("GrbrekKortingNul", 65, L::Plat, O::Rekening, Value("00000000")),
        V("PositiesGrbnr", 50, L::Plat, O::Getal, Value(8)),
        V("PositiesRelnr", 51, L::Plat, O::Getal, Value(8)),
        V("PositiesArtnr", 52, L::Plat, O::Getal, Value(8)),
        V("PositiesFaktnr", 53, L::Plat, O::Getal, Value(8)),
        V("PositiesBoeknr", 54, L::Plat, O::Getal, Value(8)),
        V("PositiesSubTelling", 55, L::Plat, O::Getal, Value(2)),
        // Label fields nothing reads (the label sheet lives in the registry).
        V("EtiketHorizontaal", -1, L::Niet, O::Vast, Value(3), Value(0)),
        V("EtiketVertikaal", -1, L::Niet, O::Vast, Value(6), Value(0)),
        V("EtiketRuimte", -1, L::Niet, O::Vast, Value(1), Value(0)),
        V("EtiketLinkerSpatie", -1, L::Niet, O::Vast, Value(1), Value(0)),
        V("EtiketKopSpatie", -1, L::Niet, O::Vast, Value(1), Value(0)),
        V("StandaardEtiket8X3", -1, L::Niet, O::Vast, Value("3/8/1/2/2"), Value(Leeg)),
        V("StandaardEtiket8X2", -1, L::Niet, O::Vast, Value("2/8/1/2/2"), Value(Leeg)),
        V("StandaardEtiket7X3", -1, L::Niet, O::Vast, Value("3/7/1/2/2"), Value(Leeg)),
        V("StandaardEtiket7X2", -1, L::Niet, O::Vast, Value("2/7/1/2/2"), Value(Leeg)),
        V("PakketNummer", -1, L::Niet, O::Vast, Value("20123"), Value("0")),
        V("VersieNummer", -1, L::Niet, O::Vast, Value(ProgrammaVersie.left(3)), Value(ProgrammaVersie.left(3))),
        // Pages "Telebankieren" and "VVB".
        V("TelebankPad", -1, L::Eigen, O::Eigen, Value(Leeg)),
        V("vvbpad", -1, L::Niet, O::Eigen, Value(Leeg)),
        V("EuroValuta", -1, L::Niet, O::Vast, Value(true), Value(true)),
        V("Telebank", -1, L::Eigen, O::Eigen, Value(-1)),
        V("Prospectnummer", 90, L::Plat, O::Getal, Value(0)),
        V("Ordernummer", 91, L::Plat, O::Getal, Value(0)),
        // Page "ClieOp 03".
        V("incassantnaam", 100, L::Plat, O::Plat, Value(Leeg)),
        V("incassorekening", 101, L::Bankrekening, O::StripBank, Value(Leeg)),
        V("Regnr", -1, L::Niet, O::Niet, Value(0)),
        // Pages "Denominatie" and "Subadministratie".
        V("RegNrGemeente", 120, L::AlleenBijPKN, O::AlleenBijPKN, Value(Leeg)),
        V("Classisnr", 121, L::AlleenBijPKN, O::AlleenBijPKN, Value(Leeg)),
        V("Denominatie", -1, L::Eigen, O::Eigen, Value(3)),
        V("subadminsoort", -1, L::Eigen, O::Eigen, Value(-1)),
        V("LidNummer", 34, L::Plat, O::AlleenBijLeden, Value(Leeg)),
        V("Gezinsnummer", 35, L::Plat, O::AlleenBijLeden, Value(Leeg)),
        V("Roepnaam", 36, L::Plat, O::Plat, Value(Leeg)),
        // Written by a store only; a created record keeps the table's default.
        V("EigenEtiketLayout", -1, L::Niet, O::Vast, std::nullopt, Value(true)),
        V("StandaardEtiketLayout8X3", -1, L::Niet, O::Vast, std::nullopt, Value(false)),
        V("StandaardEtiketLayout8X2", -1, L::Niet, O::Vast, std::nullopt, Value(false)),
        V("StandaardEtiketLayout7X3", -1, L::Niet, O::Vast, std::nullopt, Value(false)),
        V("StandaardEtiketLayout7X2", -1, L::Niet, O::Vast, std::nullopt, Value(false)),
        // Page "ClieOp 03": the SEPA files' creditor identifier and own BIC.
        V("IncassantId", 102, L::Plat, O::Plat, Value(Leeg)),
        V("BIC", 103, L::Plat, O::Plat, Value(Leeg)),
    };
    return tabel;
}

const VeldKoppeling* ZoekVeldKoppeling(const QString& veld)
{
    for (const VeldKoppeling& k : UserGegevensVelden())
        if (k.veld.compare(veld, Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

const VeldKoppeling* VeldVanBox(int box)
{
    // Many rows carry -1, so without this test a search for -1 would return the first of them,
    // Periode. Boxes 19 and 66 give nullptr as well: their values live in the registry and not in
    // the record.
    if (box < 0)
        return nullptr;
    for (const VeldKoppeling& k : UserGegevensVelden())
        if (k.box == box)
            return &k;
    return nullptr;
}

// The settings kept in the registry: shading under the machine root, the others under the user
// root. A third value names the box that shows the setting, as 19 and 66 do.
const std::vector<RegistryKoppeling>& InstellingenRegistryWaarden()
{
    static const std::vector<RegistryKoppeling> tabel = {
        {QStringLiteral("PrintArcering"), HKEY_LOCAL_MACHINE},
        {QStringLiteral("PrintArceringSterkte"), HKEY_LOCAL_MACHINE},
        {QStringLiteral("DagControle"), HKEY_CURRENT_USER},
        {QStringLiteral("VVBAutoBedragPeriode"), HKEY_CURRENT_USER},
        {QStringLiteral("VVBBankGiroUpdate"), HKEY_CURRENT_USER},
        {QStringLiteral("VVBBetaalwijzeUpdate"), HKEY_CURRENT_USER},
        {QStringLiteral("VVBRootPath"), HKEY_CURRENT_USER, 19},
        {QStringLiteral("VVBDataPath"), HKEY_CURRENT_USER},
        {common::VVBKoppelingWaarde, HKEY_CURRENT_USER},
        {VVBPakketWaarde, HKEY_CURRENT_USER},
        {QStringLiteral("VVBSubAdminRekening"), HKEY_CURRENT_USER, 66},
    };
    return tabel;
}

qint64 BoxGetal(const QString& tekst)
{
    // Reads the leading digits and stops at the first other character: "12-3" gives 12, "abc" and
    // an empty text give 0. Digits after the twelfth significant one are passed over, which keeps
    // n below 1000000000000 and clear of overflow.
    qint64 n = 0;
    for (QChar c : tekst) {
        if (c < u'0' || c > u'9')
            break;
        if (n < 100000000000LL)
            n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

// ArceringOptie is the inverse. No choice (-1) is stored as 0, which reads back as -1, so an unset
// strength survives the round trip.
QString ArceringNiveau(int optie)
{
    switch (optie) {
    case 0: return QStringLiteral("250");
    case 1: return QStringLiteral("245");
    case 2: return QStringLiteral("240");
    case 3: return QStringLiteral("235");
    default: return QStringLiteral("0");
    }
}

int ArceringOptie(int niveau)
{
    switch (niveau) {
    case 250: return 0;
    case 245: return 1;
    case 240: return 2;
    case 235: return 3;
    default: return -1;
    }
}

// ---------------------------------------------------------------------------------------
// Loading

bool LoadUserGegevens(Session& s, InstellingenWaarden& w)
{
    // Without a settings record nothing is filled in, neither w nor the session, and the caller
    // learns it from false.
    if (!tabellen::HeeftUserGegevens(s.database()))
        return false;
    db::Recordset& rs = s.UserGegevens();
    rs.moveFirst();
    auto veld = [&](const QString& naam) { return rs.field(naam); };
    const bool btw = veld(QStringLiteral("BTWOptie")).toBool();
    const int denominatie = veld(QStringLiteral("Denominatie")).toInt32();

    // The boxes by the table.
    for (const VeldKoppeling& k : UserGegevensVelden()) {
        if (k.box < 0)
            continue;
        const QString t = veld(k.veld).toString();
        switch (k.laden) {
        case L::Plat: w.tekst[k.box] = t; break;
        case L::Postcode: w.tekst[k.box] = FormatPostcode(t); break;
        case L::Bankrekening: w.tekst[k.box] = ToonBankrekening(t); break;
        case L::AlleenBijBTW:
            if (btw)
                w.tekst[k.box] = t;
            break;
        case L::AlleenBijPKN:
            if (denominatie == 0)
                w.tekst[k.box] = t;
            break;
        case L::Eigen:
        case L::Niet: break;
        }
    }
    w.BTWCheck = btw;
    w.tekst[66] = s.registry.GetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, QStringLiteral("VVBSubAdminRekening"));

    // The widths that are set become the session's.
    if (int n = veld(QStringLiteral("PositiesGrbnr")).toInt32())
        s.PositiesGrbnr = n;
    // A width of 0 counts as not set and leaves the session's width alone, so later padding does
    // not work with 0.
    if (int n = veld(QStringLiteral("PositiesRelnr")).toInt32())
        s.PositiesRelnr = n;
    if (int n = veld(QStringLiteral("PositiesFaktnr")).toInt32())
        s.PositiesFaktnr = n;

    // Telebanking.
    const QString pad = veld(QStringLiteral("TelebankPad")).toString();
    // A blank folder means the module is off; this block reads no separate flag for it. A Telebank
    // value outside 0 to 4 becomes -1, no choice.
    if (!pad.trimmed().isEmpty()) {
        w.TelebankPad = pad;
        w.TelebankCheck = true;
        s.TelebankPad = pad;
        const int tb = veld(QStringLiteral("Telebank")).toInt32();
        w.Telebank = tb >= 0 && tb <= 4 ? tb : -1;
    } else {
        w.TelebankPad.clear();
        w.TelebankCheck = false;
        s.TelebankPad.clear();
        w.Telebank = -1;
    }

    // The member link.
    w.VVBFolderLijst.fill(QString());
    // The two folder arrays and vvbAdministraties share one index, so they are emptied together;
    // otherwise folders of a longer earlier list would stay behind the new entries.
    w.VVBWindowsLijst.fill(QString());
    w.vvbAdministraties.clear();
    w.vvbKeuze = -1;
    // The link is on while a product is linked; its folder is that administration's own. A
    // link switched off keeps its product and its folder for when it is switched on again.
    common::LedenPakket pakket = common::GekoppeldPakket(s);
    w.VVBCheck = pakket != common::LedenPakket::Geen;
    // The check box has been decided on the linked product before this line. The remembered
    // product is looked up afterwards and can no longer switch the link on; it just fills
    // vvbPakket.
    if (!w.VVBCheck)
        pakket = common::PakketUitNaam(s.registry.GetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, VVBPakketWaarde));
    if (pakket != common::LedenPakket::Geen)
        w.vvbPakket = pakket;
    w.tekst[19].clear();
    if (pakket != common::LedenPakket::Geen && !s.VVBRootPad.trimmed().isEmpty()) {
        w.tekst[19] = s.VVBRootPad;
        const VVBLijst lijst = FillVVBAdministratieList(s, pakket, s.VVBRootPad);
        // Stops at the size of the fixed arrays, so a longer list is cut off there. gekozen is
        // taken over unchanged, which is why the code that later uses vvbKeuze as an index tests
        // its range first.
        for (size_t i = 0; i < lijst.entries.size() && i < w.VVBFolderLijst.size(); ++i) {
            w.vvbAdministraties << lijst.entries[i].tekst;
            w.VVBFolderLijst[i] = lijst.entries[i].folder;
            w.VVBWindowsLijst[i] = lijst.entries[i].windowsMap;
        }
        w.vvbKeuze = lijst.gekozen;
        // A folder without administrations is not shown. With the box empty a save writes no
        // folder to the registry and empties s.VVBRootPad.
        if (lijst.entries.empty())
            w.tekst[19].clear();
    }
    w.chkVVBAutoBedrag = s.VVBAutoBedragPeriode;
    w.chkVVBBankGiro = s.VVBBankGiroUpdate;
    w.chkVVBBetaalwijze = s.VVBBetaalwijzeUpdate;

    // Denomination and sub-administration.
    if (denominatie != -1) {
        w.OptDenominatie = denominatie >= 0 && denominatie <= 3 ? denominatie : -1;
        s.Denominatie = denominatie;
    } else {
        w.OptDenominatie = -1;
        s.Denominatie = -1;
    }
    const int sub = veld(QStringLiteral("subadminsoort")).toInt32();
    w.OptSubadmin = sub >= 0 && sub <= 3 ? sub : -1;

    w.chkWeekDay = s.registry.GetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, QStringLiteral("DagControle")) == u"1";
    w.chkPrintArcering = s.PrintArcering;
    w.optArcering = ArceringOptie(s.PrintArceringSterkte);
    // A strength that matches none of the four options switches the check off. With the check on
    // and no option, ControleerInstellingen would refuse a save until the user chose a shade.
    if (w.optArcering < 0)
        w.chkPrintArcering = false;
    return true;
}

// ---------------------------------------------------------------------------------------
// Storing

std::vector<std::pair<QString, Value>> NieuwUserGegevensRecord(Session& s)
{
    std::vector<std::pair<QString, Value>> r;
    db::Recordset& admin = s.AdminGegevens();
    const bool heeftAdmin = admin.recordCount() > 0;
    if (heeftAdmin)
        admin.moveFirst();
    for (const VeldKoppeling& k : UserGegevensVelden()) {
        if (!k.aangemaakt)
            continue;
        Value v = *k.aangemaakt;
        if (k.veld == u"Administratienummer")
            v = s.HuidigAdminNr;
        for (const char* naam : UitAdministratie)
            if (k.veld == QLatin1String(naam))
                v = heeftAdmin ? Value(admin.field(k.veld).toString()) : Value(Leeg);
        r.emplace_back(k.veld, v);
    }
    return r;
}

// Turns the form into pairs of column and value without writing them, so InstellingenGewijzigd can
// use it too. breedte holds the widths of the form and not those of the session, because a save
// that changes a width has to pad the numbers to the new one. A column that gets no pair keeps its
// stored value.
std::vector<std::pair<QString, Value>> UserGegevensUitWaarden(Session& s, const InstellingenWaarden& w,
                                                              const std::array<int, 3>& breedte)
{
    std::vector<std::pair<QString, Value>> r;
    const int grb = breedte[0];
    for (const VeldKoppeling& k : UserGegevensVelden()) {
        const QString t = k.box >= 0 ? w.box(k.box) : QString();
        const qint64 n = BoxGetal(t);
        switch (k.opslaan) {
        case O::Plat: r.emplace_back(k.veld, t); break;
        case O::ZonderSpaties: r.emplace_back(k.veld, RemoveChar(t, Spatie)); break;
        case O::StripBank: r.emplace_back(k.veld, KaleBankrekening(t)); break;
        case O::Getal: r.emplace_back(k.veld, Value(std::int64_t(n))); break;
        // A counter that is 0 or does not start with a digit restarts at 1: with width 8 an empty
        // box stores 00000001. Otherwise the text goes in as typed, with its leading zeros.
        case O::TellerRelatie: r.emplace_back(k.veld, n != 0 ? t : PadLeftZeros(1, breedte[1])); break;
        case O::TellerFaktuur: r.emplace_back(k.veld, n != 0 ? t : PadLeftZeros(1, breedte[2])); break;
        case O::StapEen: r.emplace_back(k.veld, Value(std::int64_t(n != 0 ? n : 1))); break;
        // No account is stored as zeros in the full width, 00000000 for width 8, which is also
        // what a created record holds.
        case O::Rekening: r.emplace_back(k.veld, n != 0 ? t : PadLeftZeros(0, grb)); break;
        case O::Nullen: r.emplace_back(k.veld, PadLeftZeros(0, grb)); break;
        case O::Vast: r.emplace_back(k.veld, k.vast); break;
        // Outside denomination 0 the column is stored empty, whatever the box holds; the next case
        // does the same for sub-administrations other than 3.
        case O::AlleenBijPKN: r.emplace_back(k.veld, w.OptDenominatie == 0 ? t : QString()); break;
        case O::AlleenBijLeden: r.emplace_back(k.veld, w.OptSubadmin == 3 ? t : QString()); break;
        case O::Niet: break;
        case O::Eigen:
            if (k.veld == u"BTWOptie") {
                r.emplace_back(k.veld, w.BTWCheck);
            } else if (k.veld == u"TelebankPad") {
                // A switched-off module stores no folder, so it stays off.
                r.emplace_back(k.veld, w.TelebankCheck ? s.TelebankPad : QString());
            } else if (k.veld == u"Telebank") {
                // With no choice the column gets no pair, so the stored value stays.
                if (w.Telebank >= 0 && w.Telebank <= 4)
                    r.emplace_back(k.veld, w.Telebank);
            } else if (k.veld == u"vvbpad") {
                const bool gekozen = w.VVBCheck && w.vvbKeuze >= 0 && w.vvbKeuze < int(w.VVBFolderLijst.size());
                r.emplace_back(k.veld, gekozen ? w.VVBFolderLijst[size_t(w.vvbKeuze)] : QString());
            } else if (k.veld == u"Denominatie") {
                r.emplace_back(k.veld, w.OptDenominatie >= 0 && w.OptDenominatie <= 3 ? w.OptDenominatie : -1);
            } else if (k.veld == u"subadminsoort") {
                if (w.OptSubadmin == 0)
                    r.emplace_back(k.veld, -1);
                else if (w.OptSubadmin >= 1 && w.OptSubadmin <= 3)
                    r.emplace_back(k.veld, w.OptSubadmin);
            }
            break;
        }
    }
    return r;
}

common::LedenPakket GekozenPakket(const InstellingenWaarden& w)
{
    return w.VVBCheck ? w.vvbPakket : common::LedenPakket::Geen;
}

// Builds the list of registry writes, which SaveUserGegevens carries out and InstellingenGewijzigd
// compares. Its length depends on the form: the two folder names, which carry the administration
// number, need a filled box 19, and the second also a chosen administration.
std::vector<RegistrySchrijven> RegistryUitWaarden(Session& s, const InstellingenWaarden& w)
{
    std::vector<RegistrySchrijven> r;
    auto zet = [&](RegistryRoot root, const QString& naam, const QString& waarde) { r.push_back({root, naam, waarde}); };
    zet(HKEY_LOCAL_MACHINE, QStringLiteral("PrintArcering"), w.chkPrintArcering ? QStringLiteral("1") : QStringLiteral("0"));
    zet(HKEY_LOCAL_MACHINE, QStringLiteral("PrintArceringSterkte"), ArceringNiveau(w.optArcering));
    const QString root = w.box(19);
    if (!root.isEmpty()) {
        zet(HKEY_CURRENT_USER, QStringLiteral("VVBRootPath") + s.HuidigAdminNr, root);
        if (w.vvbKeuze >= 0 && w.vvbKeuze < int(w.VVBFolderLijst.size()))
            zet(HKEY_CURRENT_USER, QStringLiteral("VVBDataPath") + s.HuidigAdminNr, w.VVBFolderLijst[size_t(w.vvbKeuze)]);
    }
    auto een = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    // The product is kept under two names: the first holds it while the link is on, the second
    // also while it is off. LoadUserGegevens falls back on the second, which is how the choice
    // survives being switched off.
    zet(HKEY_CURRENT_USER, common::VVBKoppelingWaarde, common::PakketNaam(GekozenPakket(w)));
    zet(HKEY_CURRENT_USER, VVBPakketWaarde, common::PakketNaam(w.vvbPakket));
    zet(HKEY_CURRENT_USER, QStringLiteral("VVBAutoBedragPeriode"), een(w.chkVVBAutoBedrag));
    zet(HKEY_CURRENT_USER, QStringLiteral("VVBBankGiroUpdate"), een(w.chkVVBBankGiro));
    zet(HKEY_CURRENT_USER, QStringLiteral("VVBBetaalwijzeUpdate"), een(w.chkVVBBetaalwijze));
    if (!w.box(66).isEmpty())
        zet(HKEY_CURRENT_USER, QStringLiteral("VVBSubAdminRekening"), w.box(66));
    zet(HKEY_CURRENT_USER, QStringLiteral("DagControle"), een(w.chkWeekDay));
    return r;
}

// The promise that nothing was changed leans on SaveUserGegevens, which returns Mislukt before it
// writes to the registry or the session copies.
QString OpslaanMisluktTekst(const QString& reden)
{
    return QStringLiteral("De programma instellingen konden niet worden opgeslagen; er is niets gewijzigd.") + CrLf
           + reden;
}

namespace {

// The widths a store sets: PositiesGrbnr, PositiesRelnr and PositiesFaktnr.
std::array<int, 3> Breedtes(const InstellingenWaarden& w)
{
    // The order is fixed: UserGegevensUitWaarden takes index 0 for accounts, 1 for relations and 2
    // for invoices. Box 52 is passed over, as article numbers are not padded there.
    return {int(BoxGetal(w.box(50))), int(BoxGetal(w.box(51))), int(BoxGetal(w.box(53)))};
}

} // namespace

bool InstellingenGewijzigd(Session& s, const InstellingenWaarden& geladen, const InstellingenWaarden& nu)
{
    // The folder stored for TelebankPad is read from the session and not from w, so both calls
    // below would give the same value for it; a changed folder shows up in this test alone.
    if (geladen.TelebankCheck != nu.TelebankCheck || geladen.TelebankPad != nu.TelebankPad)
        return true;
    // Compares what would be stored and not the boxes: a postcode typed as 1234 AB equals 1234AB
    // and counts as no change. Each side is built with its own widths, as a save would do.
    if (UserGegevensUitWaarden(s, geladen, Breedtes(geladen)) != UserGegevensUitWaarden(s, nu, Breedtes(nu)))
        return true;
    const auto a = RegistryUitWaarden(s, geladen), b = RegistryUitWaarden(s, nu);
    // This form of std::equal, with four iterators, also compares the lengths; with three, a
    // shorter second list would be read past its end.
    return !std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const RegistrySchrijven& x, const RegistrySchrijven& y) {
        return x.root == y.root && x.naam == y.naam && x.waarde == y.waarde;
    });
}

// Does not check w; ControleerInstellingen is a separate call. On a DbError the result is Mislukt
// and the reason goes into fout if the caller passed one; other exceptions go through to the
// caller.
InstellingenOpslag SaveUserGegevens(Session& s, const InstellingenWaarden& w, QString* fout)
{
    db::Recordset& rs = s.UserGegevens();
    try {
        if (!tabellen::HeeftUserGegevens(s.database())) {
            // A new record: the created values, and nothing else; shading and the working-day
            // check keep what the registry holds.
            const auto velden = NieuwUserGegevensRecord(s);
            db::Transaction t(s.database());
            rs.addNew();
            for (const auto& [naam, waarde] : velden)
                rs.setField(naam, waarde);
            rs.update();
            t.commit();
            rs.moveFirst();
            s.BTWOptie = rs.field(QStringLiteral("BTWOptie")).toBool();
            return InstellingenOpslag::Aangemaakt;
        }

        const auto velden = UserGegevensUitWaarden(s, w, Breedtes(w));
        {
            db::Transaction t(s.database());
            rs.moveFirst();
            rs.edit();
            for (const auto& [naam, waarde] : velden)
                rs.setField(naam, waarde);
            rs.update();
            t.commit();
        }
    } catch (const db::DbError& e) {
        // The recordset belongs to the session and is used again, so a half-done edit must not
        // stay open. editing is tested because the failure can also come before addNew or edit.
        if (rs.editing())
            rs.cancelUpdate();
        if (fout)
            *fout = e.message();
        return InstellingenOpslag::Mislukt;
    }

    // The record is stored: now the registry and the settings copies follow it.
    s.registry.CreateRegistryKey(HKEY_LOCAL_MACHINE, RegistrySleutel);
    s.registry.CreateRegistryKey(HKEY_CURRENT_USER, RegistrySleutel);
    for (const RegistrySchrijven& r : RegistryUitWaarden(s, w))
        s.registry.SetRegistryValue(r.root, RegistrySleutel, r.naam, r.waarde);

    s.PrintArcering = w.chkPrintArcering;
    s.PrintArceringSterkte = ArceringNiveau(w.optArcering).toInt();
    LeesPosities(s, tabellen::LeesUserGegevens(s.database()));
    // Cleared after the store, so a failed save leaves the session with the folder it had.
    if (!w.TelebankCheck)
        s.TelebankPad.clear();
    s.VVBRootPad = w.box(19);
    if (!s.VVBRootPad.isEmpty() && w.vvbKeuze >= 0 && w.vvbKeuze < int(w.VVBFolderLijst.size()))
        s.VVBDataPad = w.VVBFolderLijst[size_t(w.vvbKeuze)];
    // Reads back from the registry what was written above, so the session copies show the values
    // that are really there.
    auto lees = [&](const char* naam) {
        return s.registry.GetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, QLatin1String(naam)) == u"1";
    };
    common::ZetLedenKoppeling(s, GekozenPakket(w));
    s.VVBAutoBedragPeriode = lees("VVBAutoBedragPeriode");
    s.VVBBankGiroUpdate = lees("VVBBankGiroUpdate");
    s.VVBBetaalwijzeUpdate = lees("VVBBetaalwijzeUpdate");
    s.BTWOptie = rs.field(QStringLiteral("BTWOptie")).toBool();
    return InstellingenOpslag::Opgeslagen;
}

// ---------------------------------------------------------------------------------------
// Save checks

int PaginaVanBox(int box)
{
    // The ranges are tried from the top and the first match wins: box 64 gives 2, box 110 gives 8.
    // Numbers without a page, 37 for example, end at 0, so a new box needs its range here or
    // ControleerInstellingen points to the first page.
    if (box >= 0 && box <= 17)
        return 0;
    if (box == 40 || box == 18 || (box >= 20 && box <= 28))
        return 1;
    if ((box >= 29 && box <= 33) || (box >= 50 && box <= 55) || (box >= 60 && box <= 66) || box == 90 || box == 91)
        return 2;
    if (box == 19)
        return 4;
    if (box >= 70 && box <= 86)
        return 7;
    if ((box >= 100 && box <= 103) || box == 110)
        return 8;
    if (box == 120 || box == 121)
        return 9;
    if (box >= 34 && box <= 36)
        return 10;
    return 0;
}

std::optional<ControleFout> ControleerInstellingen(const InstellingenWaarden& w)
{
    // The checks stop at the first failure, so their order is the order in which the user meets
    // them. A box with blanks alone counts as empty.
    auto leeg = [&](int box) { return w.box(box).trimmed().isEmpty(); };
    auto fout = [](const QString& melding, int box) {
        return std::optional<ControleFout>(
            ControleFout{{melding, ui::vbExclamation, {}, box}, box >= 0 ? PaginaVanBox(box) : 0});
    };
    const std::pair<int, const char*> verplicht[] = {
        {0, "De naam dient ingevuld te zijn."},
        {2, "Het adres dient ingevuld te zijn."},
        {3, "Het huisnummer dient ingevuld te zijn."},
        {4, "De postcode dient ingevuld te zijn."},
        {5, "De woonplaats dient ingevuld te zijn."},
    };
    for (const auto& [box, melding] : verplicht)
        if (leeg(box))
            return fout(QString::fromUtf8(melding), box);
    for (int box : {23, 24, 25})
        if (leeg(box))
            return fout(QStringLiteral("Debiteur ouderdomscriteria dient ingevuld te zijn."), box);
    for (int box : {26, 27, 28})
        if (leeg(box))
            return fout(QStringLiteral("Krediteur ouderdomscriteria dient ingevuld te zijn."), box);
    for (int box = 50; box <= 55; ++box)
        if (leeg(box))
            return fout(PositiesTekst, box);

    // Two accounts clash when their trimmed texts match and their number is not 0, so three boxes
    // left at 00000000 pass.
    auto gelijk = [&](int a, int b) {
        const QString ta = w.box(a).trimmed();
        const QString tb = w.box(b).trimmed();
        return ta == tb && BoxGetal(ta) != 0 && BoxGetal(tb) != 0;
    };
    if (gelijk(63, 64))
        return fout(QStringLiteral("Grootboekrekening voor Korting-Hoog en Korting-Laag mogen niet aan elkaar gelijk zijn.."), -1);
    if (gelijk(63, 65))
        return fout(QStringLiteral("Grootboekrekening voor Korting-Hoog en Korting-Nul mogen niet aan elkaar gelijk zijn.."), -1);
    if (gelijk(64, 65))
        return fout(QStringLiteral("Grootboekrekening voor Korting-Laag en Korting-Nul mogen niet aan elkaar gelijk zijn.."), -1);

    // The SEPA collections' creditor identifier and the own BIC, when given.
    if (!leeg(102) && !common::IsIncassantId(w.box(102)))
        return fout(common::OngeldigIncassantIdMelding + u' ' + common::IncassantIdFout(w.box(102)), 102);
    if (!leeg(103) && !common::IsBic(w.box(103)))
        return fout(common::OngeldigeBicMelding, 103);

    // Shading switched on without a grey level would print black bands.
    if (w.chkPrintArcering && w.optArcering < 0) {
        // Shading has no numbered box, so page 6 is given here directly; PaginaVanBox does not
        // return it.
        return ControleFout{{QStringLiteral("U dient een grijstint voor de arcering te kiezen, of de arcering uit te zetten.")}, 6};
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------
// Default VAT codes

std::vector<int> VoegStandaardBTWKodesToe(Session& s)
{
    struct Kode {
        int kode;
        const char* omschrijving;
        const char* procent;
        bool inEx;
        bool rekeningen;
    };
    // Today's Dutch rates.
    static const Kode kodes[] = {
        {1, "Nultarief/Geen BTW", "0", true, false},
        {2, "Laag tarief", "9", true, true},
        {3, "Laag tarief", "9", false, true},
        {4, "Hoog tarief", "21", true, true},
        {5, "Hoog tarief", "21", false, true},
    };
    std::vector<int> toegevoegd;
    const std::int64_t aantal = tabellen::AantalBTWKoderingen(s.database());
    // Tops up by the number of rows: with 3 codes stored the loop skips 1 to 3 and tries 4 and 5,
    // and from five codes on nothing is done. The lookup in the loop is still needed, because the
    // codes present need not be numbered 1 to n.
    if (aantal >= 5)
        return toegevoegd;
    db::Recordset& rs = s.BTWKodering();
    for (const Kode& k : kodes) {
        if (k.kode <= aantal)
            continue;
        if (tabellen::LeesBTWKodering(s.database(), k.kode))
            continue; // the code is there already
        rs.addNew();
        rs.setField(QStringLiteral("BTWKODE"), k.kode);
        rs.setField(QStringLiteral("Omschrijving"), QString::fromUtf8(k.omschrijving));
        // The text follows the session's decimal sign: "21" becomes "21,00" when that sign is a
        // comma.
        rs.setField(QStringLiteral("BTWPercentage"), QLatin1String(k.procent) + s.MonDecimaalTeken + QStringLiteral("00"));
        rs.setField(QStringLiteral("InEx"), k.inEx);
        rs.setField(QStringLiteral("GrootboekreknrInkoop"), k.rekeningen ? QStringLiteral("0") : QString());
        rs.setField(QStringLiteral("GrootboekreknrVerkoop"), k.rekeningen ? QStringLiteral("0") : QString());
        rs.update();
        toegevoegd.push_back(k.kode);
    }
    return toegevoegd;
}

// ---------------------------------------------------------------------------------------
// Field rules

QString BanknaamNaVerlaten(const QString& tekst)
{
    // Goes word by word, so one name can mix both kinds: in "ABC bank" the first word has three
    // letters and no lower case and stays, while "bank" goes through FormatHoofdletters. A single
    // capital does not count as an abbreviation, so "A" goes through it too.
    QStringList woorden = tekst.split(u' ');
    for (QString& w : woorden) {
        int letters = 0;
        bool klein = false;
        for (QChar c : w) {
            letters += c.isLetter();
            klein = klein || c.isLower();
        }
        if (letters >= 2 && !klein)
            continue;
        w = FormatHoofdletters(w, 1);
    }
    return woorden.join(u' ');
}

// Returns the tidied name and, when words have run out, a new text for the next field. No value in
// that second part leaves the next field alone; no value at all means the text came out empty.
std::optional<NaamVorm> NaamVormNaVerlaten(const Session& s, const QString& tekst, const QString& volgendeTekst)
{
    QString t = FormatHoofdletters(tekst, 1);
    LowerVoorvoegsels(s, t);
    if (t.isEmpty())
        return std::nullopt;
    const QString eerste = t;
    QString c;
    // Digits and signs have no lower case, so they count as no capital too. The empty test comes
    // first: cutting off a word can leave nothing, and at(0) needs a character.
    auto geenHoofdletter = [](const QString& x) { return x.isEmpty() || x.at(0).toLower() == x.at(0); };
    // Cuts off leading words without a capital and collects them in c. For "van den Berg" it drops
    // "van" and "den" and stops at "Berg", after which the whole text in eerste is returned. If
    // the words run out, the last one stays as the name and the collected ones go behind the next
    // field's text. Each round removes a word or returns, so the loop ends.
    while (geenHoofdletter(t)) {
        const qsizetype blanco = t.indexOf(u' ');
        if (blanco < 0) {
            NaamVorm v{t, (volgendeTekst + Spatie + c.trimmed()).trimmed()};
            return v;
        }
        c += t.left(blanco + 1);
        t = t.mid(blanco).trimmed();
    }
    return NaamVorm{eerste, std::nullopt};
}

PostcodeToets PostcodeToetsing(const Session& s, int code, const QString& tekst, int caret, bool allesGeselecteerd)
{
    PostcodeToets r{code, false};
    QString t = tekst;
    // With the whole text selected the key replaces it, so the rules are applied as for an empty
    // field at position 0; eerstLegen tells the caller that there is old text to clear first.
    if (allesGeselecteerd || t.isEmpty()) {
        r.eerstLegen = !t.isEmpty();
        t.clear();
        caret = 0;
    }
    // Lower case becomes upper case: "a" (97) gives 65. Above 127 the capital is used if it fits
    // in 255; "ÿ" (255) has its capital at 376 and stays as it is.
    if (code >= 'a' && code <= 'z')
        code -= 32;
    else if (code > 127)
        code = QChar(code).toUpper().unicode() <= 255 ? QChar(code).toUpper().unicode() : code;
    // From position 4 on letters are expected, before that digits. With four digits present and
    // the caret among them another digit would make five, so just codes 8 and 46 pass and the rest
    // become 0.
    if (caret >= 4)
        r.code = FilterKeyAscii(s, code, QStringLiteral("Alpha"));
    else if (CountDigits(t) < 4)
        r.code = FilterKeyAscii(s, code, QStringLiteral("numeriek"));
    else
        r.code = code == 8 || code == 46 ? code : 0;
    return r;
}

RekeningControle ControleerRekening(Session& s, const QString& tekst, bool resultaatRekening)
{
    const qint64 n = BoxGetal(tekst);
    // No leading digit or a value of 0 counts as not filled in, so "abc" and "00000000" both give
    // Leeg.
    if (n == 0)
        return {RekeningUitkomst::Leeg, {}};
    const QString t = tekst.trimmed();
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return {RekeningUitkomst::NietGevonden, {}}; // "12-3" is no account number
    // The number is handed over as a qint32. A larger one would be cut to another account number,
    // so it gets an empty key and ends as not found. With width 8, 1234 becomes 00001234.
    const QString sleutel = n <= 2147483647 ? PadLeftZeros(qint32(n), s.PositiesGrbnr) : QString();
    if (sleutel.isEmpty())
        return {RekeningUitkomst::NietGevonden, {}};
    const auto r = tabellen::LeesRekening(s.database(), sleutel);
    if (!r)
        return {RekeningUitkomst::NietGevonden, {}};
    // A result account has to be a balance account, which is SoortRek 0; without resultaatRekening
    // the kind is not looked at.
    if (resultaatRekening && r->SoortRek != 0)
        return {RekeningUitkomst::GeenBalans, {}};
    return {RekeningUitkomst::Gevonden, r->Omschrijving};
}

QString BreedteVraag(bool relatie)
{
    return (relatie ? QStringLiteral("U staat op het punt om de lengte van het relatienummer te wijzigen!")
                    : QStringLiteral("U staat op het punt om de lengte van het factuurnummer te wijzigen!"))
           + CrLf
           + QStringLiteral("Dit heeft invloed op eventueel reeds aanwezige gegevens die daardoor onbetrouwbaar kunnen worden! ")
           + CrLf + QStringLiteral("Wilt u dit toch wijzigen?");
}

std::vector<std::pair<int, QString>> DatabaseStatistiek(Session& s)
{
    // The numbers are boxes that PaginaVanBox puts on page 7; 81 is not used here. A name the
    // session has no recordset for shows as 0 and not as an error, so a typing mistake here would
    // go unnoticed.
    static const std::pair<int, const char*> tabellen[] = {
        {70, "Artikelen"},         {71, "RelatieGegevens"},   {72, "RekeningSchema"}, {73, "Dagboek"},
        {74, "Budget"},            {75, "GrootboekMutaties"}, {76, "Hoofdverdichting"}, {77, "Subverdichting"},
        {78, "OpenstaandePosten"}, {79, "Betalingen"},        {80, "FaktuurHistorie"}, {82, "Ordergegevens"},
    };
    std::vector<std::pair<int, QString>> r;
    for (const auto& [box, naam] : tabellen) {
        db::Recordset* rs = s.tabel(QLatin1String(naam));
        r.emplace_back(box, rs ? QString::number(rs->recordCount()) : QStringLiteral("0"));
    }
    r.emplace_back(86, DataVersieDatum);
    return r;
}

} // namespace tv::settings
