// Every statement file of the Dutch banks beside the project (../shared/fixtures/bank/statements)
// read through the statement window as a treasurer reads it, with the journal's account set to
// the file's own: the lines counted and summed, and the first line's counter account and text,
// against a table read from the files by hand; every line can be opened and removed. Then the
// file split into two downloads that share two days, each posted, the whole file read again, and
// its lines in the bank's other format: every line is booked once, and nothing twice.
#include "banking/TelebankFixture.h"

#include "banking/Telebankboeking.h"
#include "banking/Telebanktekst.h"
#include "common/Bankrekening.h"
#include "support/Buitenbestanden.h"
#include "support/PrintTo.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <map>
#include <set>

namespace tv::test {
namespace {

using banking::Kol;

// What a file holds for the journal of its own account, read by hand: the account as the file
// states it (without the currency or the bank's name the banks put around it), the entries of
// that account's statements in euros (a batch of transactions that add up: one a transaction),
// their credits less their debits, and the first line's counter account and description.
// `meldingen`: a part of each thing the read says besides its lines (a file that is no consistent
// statement gets the program's warning); none when it says nothing.
struct Bankbestand {
    // Path relative to the bank/statements folder, with forward slashes. It locates the file,
    // gives the test its name and is compared with the folder's listing, so it must match the file
    // name exactly.
    const char* pad;
    // Written into the journal's Bankrekening before the window opens, and used again as the
    // account of the statement in the other format.
    const char* rekening;
    // Besides being the expected count it bounds the loops over the rows, and 0 ends the reading
    // test after the messages and the total have been checked.
    int regels;
    // Compared as text with the window's own total, so it needs the Dutch notation: a point for
    // thousands, a comma, two decimals and a leading minus, as in -1.257,86.
    const char* netto;
    // Only the first line's; an empty text is an expectation too, namely that the line shows no
    // counter account.
    const char* tegenrekening;
    const char* tekst;
    // Fragments, not whole messages. The test checks both ways: each fragment must occur and each
    // message must hold one of them, except the warning about the book year 2012, which is
    // accepted for any file and not listed here.
    std::vector<const char*> meldingen = {};
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing parameter is printed as raw bytes.
void PrintTo(const Bankbestand& b, std::ostream* os) { *os << b.pad; }

// These texts are looked up with contains, so each may be any part of the message that is the same
// for all files; what differs, such as the account in the balance message, stays out.
const char* const GeenGegevens = "Er zijn geen gegevens gevonden om in te lezen.";
const char* const EindsaldoPastNiet = "Het eindsaldo van ";
const char* const OngeldigeRekening = "is geen geldig rekeningnummer";
const char* const AndereRekeningen = "Dit bestand bevat ook afschriften van";
const char* const NietInEuro = "staat niet in euro en is niet ingelezen";

// One row is one parameter for both suites below, so a new row adds a reading test and a
// settlement test. A file in the folder without a row here makes the table test at the end fail.
const Bankbestand Bestanden[] = {
    // ---- CAMT.053
    {"camt/genkgo/camt053.v2.all-balance-types.xml", "CH2801234000123456789", 1, "8,85", "", "Transaction Description", {EindsaldoPastNiet}},
    {"camt/genkgo/camt053.v2.five.decimals.xml", "NL26VAYB8060476890", 1, "8,85", "", "Transaction Description", {EindsaldoPastNiet}},
    {"camt/genkgo/camt053.v2.minimal.xml", "NL26VAYB8060476890", 1, "8,85", "NL56AGDH9619008421", ""},
    {"camt/genkgo/camt053.v2.multi.statement.xml", "NL26VAYB8060476890", 2, "1,85", "", "Transaction Description 1"},
    {"camt/genkgo/camt053.v2.with-party-ids.xml", "NL26VAYB8060476890", 1, "8,85", "NL56AGDH9619008421", ""},
    {"camt/genkgo/camt053.v2.wrong.xml", "NL26VAYB8060476890", 0, "0,00", "", "", {GeenGegevens}},
    {"camt/genkgo/camt053.v3.xml", "NL26VAYB8060476890", 1, "8,85", "NL56AGDH9619008421", ""},
    {"camt/genkgo/camt053.v4.xml", "NL26VAYB8060476890", 1, "8,85", "NL56AGDH9619008421", ""},
    {"camt/genkgo/camt053.v8.xml", "NL26VAYB8060476890", 1, "8,85", "NL56AGDH9619008421", ""},
    {"camt/newinnovations/error-camt053.xml", "NL00SNSB0000000000", 2, "-50,00", "NL00ABNA0000000001", "Payment for invoice 123",
     {OngeldigeRekening, EindsaldoPastNiet}},
    {"camt/newinnovations/example-camt053-a.xml", "NL14SNSB0012345678", 7, "458,00", "",
     "Kosten klantonderzoek GreatExample BV Periode: januari 2026 21% BTW BTW bedrag: 1,05 BTW nummer ASN: NL009413327B01", {AndereRekeningen}},
    {"camt/newinnovations/test-camt053.xml", "NL00SNSB0000000000", 2, "-50,00", "NL00ABNA0000000001", "Payment for invoice 123", {OngeldigeRekening}},
    {"camt/oca/test-camt053-no-ntry.xml", "NL77ABNA0574908765", 0, "0,00", "", "", {NietInEuro}},
    {"camt/oca/test-camt053-txdtls.xml", "CH1111000000123456789", 0, "0,00", "", "", {NietInEuro, OngeldigeRekening}},
    {"camt/oca/test-camt053.xml", "NL77ABNA0574908765", 4, "-12,99", "NL46ABNA0499998748",
     "Insurance policy 857239PERIOD 01.01.2014 - 31.12.2014", {EindsaldoPastNiet}},

    // ---- MT940
    {"mt940/fruitl00p/Abn/issue48", "534334164", 2, "47,02", "NL75INGB0001234567", "RES.NR 00042"},
    {"mt940/fruitl00p/Abn/sample", "500950253", 4, "-1.257,86", "",
     "GIRO 428428 KPN BV BETALINGSKENM. 000000018503995 5109227317 BETREFT FACTUUR D.D. 20-06-2009 INCL. 1,20 BTW", {AndereRekeningen}},
    {"mt940/fruitl00p/Abn/sample2", "500950253", 4, "-812,00", "", "BEA 23.06.09/22.22 VILLA DORIA SCHOTEN,PAS590", {EindsaldoPastNiet}},
    {"mt940/fruitl00p/Asn/sample", "NL53ASNB0781269733", 3, "-2.081,78", "NL29INGB0006475121", "Salaris december 2019"},
    {"mt940/fruitl00p/Bunq/sample", "NL10BUNQ2290325473", 111, "-26,67", "NL65BUNQ2206724936", ""},
    {"mt940/fruitl00p/Ing/sample", "0000000000", 7, "7,15", "0111111111", "ING Bank N.V. inzake TEST EJ004GREENP29052010T1137", {OngeldigeRekening, EindsaldoPastNiet}},
    {"mt940/fruitl00p/Knab/sample", "0762918446", 5, "-151,84", "", "", {EindsaldoPastNiet}},
    {"mt940/fruitl00p/Knab/sample2", "NL52RABO0326203011", 1, "567,42", "123", "SHOPIFY D3DJ2", {OngeldigeRekening}},
    {"mt940/fruitl00p/Knab/sample3", "NL52RABO0326203011", 1, "100.000,00", "53851317", "OPNAME", {OngeldigeRekening, EindsaldoPastNiet}},
    {"mt940/fruitl00p/Rabo/sample", "0800003200000001610722", 0, "0,00", "", "", {GeenGegevens, AndereRekeningen, EindsaldoPastNiet}},
    {"mt940/fruitl00p/Rabo/sample2", "0800003200000001610722", 0, "0,00", "", "", {GeenGegevens, EindsaldoPastNiet}},
    {"mt940/fruitl00p/Rabo/sample3", "NL50RABO0123456789", 12, "18.428,30", "NL96RBOS0523149468",
     "674725433 1120000153447185 14144467636004962", {OngeldigeRekening, EindsaldoPastNiet}},
    {"mt940/fruitl00p/Rabo/sample4", "NL50RABO0123456789", 3, "-1.779,39", "NL44RABO0123456789",
     "20151208123123987 0030001100999991 Rabobank.nl - Order 347347", {OngeldigeRekening, EindsaldoPastNiet}},
    {"mt940/fruitl00p/Triodos/sample", "0666666666", 4, "-150,00", "0555555555",
     "TENAAMSTELLING TEGENREKENING EN ADRES TEGENREKENING EN PLAATS TEGENREKENING EN EEN LANGE OMSCHRIJVING VAN DE "
     "TRANSACTIE", {AndereRekeningen}},
    {"mt940/oca/mt940_base--test-ing.940", "NL77INGB0574908765", 8, "-97,88", "NL32INGB0000012345", "EV10001REP1000000T1000", {OngeldigeRekening}},
    {"mt940/oca/mt940_base--test-rabo.swi", "NL34RABO0142623393", 2, "365,39", "NL66RABO0160878799", "Test money paid by other partner:"},
    {"mt940/oca/mt940_base--test-sns.940", "NL05SNSB0908244436", 8, "-1.715,68", "NL49RABO0166416932", "Factuur 17227/248/20"},
    {"mt940/oca/mt940_nl_ing--test-ing-old.940", "NL77INGB0574908765", 8, "-97,88", "NL32INGB0000012345", "EV10001REP1000000T1000", {OngeldigeRekening}},
    {"mt940/wolph/ASNB/0708271685_09022020_164516.940.txt", "NL81ASNB9999999999", 8, "56,94", "NL47INGB9999999999", "Betaling sieraden", {OngeldigeRekening}},
    {"mt940/wolph/jejik/abnamro.sta", "517852257", 10, "-345,93", "",
     "GIRO 428428 KPN - DIGITENNE BETALINGSKENM. 000000042188659 5314606715 BETREFT FACTUUR D.D. 20-05-2011 INCL. 1,44 BTW", {EindsaldoPastNiet}},
    {"mt940/wolph/jejik/ing.sta", "0001234567", 7, "-45,59", "",
     "RC AFREKENING BETALINGSVERKEER BETREFT REKENING 4715589 PERIODE: 01-10-2010 / 31-12-2010 ING Bank N.V. tarifering ING", {EindsaldoPastNiet}},
    {"mt940/wolph/jejik/knab.sta", "123456789", 3, "-6.260,00", "",
     "HIER EEN MOOIE OMSCHRIJVING IN HOOFDLETTERS WANT DAT IS ZOALS DE NEDERLANDSE BANKEN COMMUNICEREN", {EindsaldoPastNiet}},
    {"mt940/wolph/jejik/rabobank-iban.sta", "NL71RABO0123456789", 4, "-70,00", "NL70ABNA0987654321", "", {OngeldigeRekening}},
    {"mt940/wolph/jejik/rabobank.sta", "1291.99.348", 3, "-1.494,79", "0121470966", "Terugboeking", {AndereRekeningen, EindsaldoPastNiet}},
    {"mt940/wolph/jejik/sns.sta", "0123456789", 2, "-25,00", "0987654321", "dit is een test"},
    {"mt940/wolph/jejik/triodos.sta", "0390123456", 2, "-715,70", "0987654321",
     "ALGEMENE TUSSENREKENING KOSTEN VAN 01-10-2010 TOT EN MET 31-12-2010", {EindsaldoPastNiet}},
    {"mt940/zilverline/14aug2014.swi", "NL50RABO0156750961", 2, "-243,52", "NL86RABO3462483153", "", {EindsaldoPastNiet}},
    {"mt940/zilverline/import-16-06-2014.txt", "NL50RABO0156750961", 2, "-137,21", "NL73RBOS0507550730", "", {EindsaldoPastNiet}},
    {"mt940/zilverline/ing.txt", "0001234567", 6, "-46,59", "",
     "RC AFREKENING BETALINGSVERKEER BETREFT REKENING 4715589 PERIODE: 01-10-2010 / 31-12-2010 ING Bank N.V. tarifering ING", {EindsaldoPastNiet}},
    {"mt940/zilverline/ing_structured.txt", "0001234567", 7, "-6.816,00", "",
     "RC afrekening betalingsverkeer Factuurnr. 123456 Betreft rekening 12.34.567 Periode: 01-04-2013 / 30-06-2013", {EindsaldoPastNiet}},
    {"mt940/zilverline/rabobank.txt", "2121.21.211", 11, "-10.755,68", "1313131319", "Incasso deposit Savings Account"},
    {"mt940/zilverline/rabobank_mt940_structured.txt", "NL50RABO0123456789", 9, "17.698,39", "NL96RBOS0523149468",
     "674725433 1120000153447185 14144467636004962", {OngeldigeRekening}},
    {"mt940/zilverline/rabobank_mt940_structured_dutch_tax.txt", "NL50RABO0123456789", 1, "-2.000,00", "NL86INGB0002445588", "", {OngeldigeRekening}},
    {"mt940/zilverline/rabobank_mt940_structured_multi_line.txt", "NL50RABO0123456789", 2, "-100,01", "NL12INGB0987654321",
     "Factuur 2014-002", {OngeldigeRekening, EindsaldoPastNiet}},
    {"mt940/zilverline/rabobank_mt940_structured_savings_account.txt", "NL50RABO9123456789", 1, "100,00",
     "NL96RBOS0523149468", "674725433 1120000153447185 14144467636004962", {OngeldigeRekening}},
    {"mt940/zilverline/rabobank_mt940_structured_to_savings_account.txt", "NL50RABO0123456789", 1, "100,00",
     "NL03RABO1098765432", "xxxx xxxxxxxx yyyyyyyyy", {OngeldigeRekening}},
    {"mt940/zilverline/rabobank_with_debet_previous_balance.txt", "1291.99.348", 0, "0,00", "", "", {GeenGegevens}},
    {"mt940/zilverline/triodos.txt", "0390123456", 2, "-715,70", "0987654321",
     "ALGEMENE TUSSENREKENING KOSTEN VAN 01-10-2010 TOT EN MET 31-12-2010", {EindsaldoPastNiet}},
    {"mt940/zilverline/triodos_iban.txt", "0454545454", 3, "948,00", "NL12RABO0888888888",
     "METSELAARBAASIK PAARDENA POSTBUS 969 8888BB UTRETRECH NEDERLAND STORTING AANDELENKAPITAAL ZAAK NR 40000"},
    {"mt940/zilverline/triodos_iban_2.txt", "NL86TRIO07878788778", 4, "7.728,78", "NL21RABO0999999999", "201801001", {OngeldigeRekening}},
    {"mt940/zilverline/triodos_multiline_bug.txt", "1234567890", 1, "-122,28", "NL13RABO0123456789",
     "RABO BETAALVERZOEK ORDERNUMMER NL26RABO1234567890 / TRANSACTIENUMMER 0012345678903456 / 16-11-20 19:02 / T.P. DEN "
     "EO X. TUI-SXDCF:VOORGESCH:", {EindsaldoPastNiet}},
    {"mt940/zilverline/two_accounts.txt", "1567.50.961", 2, "-6.598,75", "P002445588", "BETALINGSKENM. 0189827218201120", {AndereRekeningen}},
    {"mt940/zilverline/abn/abn_sepa_incasso_doorlopend.txt", "555555555", 1, "10,50", "NL83RABO0353535355", "MAANDTERMIJN JANUA RI", {EindsaldoPastNiet}},
    {"mt940/zilverline/abn/abn_sepa_overboeking.txt", "555555555", 1, "10,50", "NL56CHAS0101010101", "1412DEC 2015 CONSU LTING", {EindsaldoPastNiet}},
    {"mt940/zilverline/abn/abn_sepa_periodieke_overboeking.txt", "555555555", 1, "10,50", "NL52ABNA0777777777", "SALARIS G.G. DE MAN", {EindsaldoPastNiet}},
    {"mt940/zilverline/abn/abn_structured_sepa_acceptgiro.txt", "555555555", 1, "10,50", "NL86INGB0002445588",
     "ISSUER: CUR REF: 4420043232693268", {EindsaldoPastNiet}},
    {"mt940/zilverline/abn/abn_structured_sepa_ideal.txt", "555555555", 1, "10,50", "NL30ABNA0122365478",
     "K00023345Mq235234 0045623157461347 FACTUUR 10530 000848KLAOCFTUIOMFND", {EindsaldoPastNiet}},
    {"mt940/zilverline/abn/abn_structured_sepa_overboeking.txt", "555555555", 1, "10,50", "NL57INGB0001212121", "897789005", {EindsaldoPastNiet}},
    {"mt940/zilverline/abn/abnamro.txt", "517852257", 10, "-345,93", "",
     "GIRO 428428 KPN - DIGITENNE BETALINGSKENM. 000000042188659 5314606715 BETREFT FACTUUR D.D. 20-05-2011 INCL. 1,44 BTW", {EindsaldoPastNiet}},
    {"mt940/zilverline/abn/abnamro_structured.txt", "123212321", 10, "-6.021,10", "",
     "BEA NR:MA1402 11.01.14/12.00 XXX XX XXXXXX AMSTERDAM ,PAS123", {EindsaldoPastNiet}},
    {"mt940/zilverline/abn/anb_sepa_overboeking_belastingdienst.txt", "123456789", 2, "-650,00", "NL88DEUT0123456789",
     "987654321 2251099132899546 FACTUURNUMMER E-02315467 HBM FOOBAR", {EindsaldoPastNiet}},
    {"mt940/zilverline/abn/moneyou.txt", "0987654321", 2, "11,76", "", "ONTVANGEN RENTE"},
    {"mt940/zilverline/ing/cntp_without_description.txt", "NL54INGB0001234500", 1, "-1.500,00", "0001234500", "", {OngeldigeRekening}},
    {"mt940/zilverline/ing/eu_incasso.txt", "0001234567", 1, "-50,00", "",
     "Europese Incasso, doorlopend NL58INGB0000003000 INGBNL2A JAAPJAAP FIETS PAPIER QWDFDFGGASDFGDSFGS NV "
     "NL10XXX100020000000 SEPA 0100000000000 000000000000-AAAA12345678 Premie xxxxxxxxxxxxxxxxxxxxxxx"},
    {"mt940/zilverline/ing/eu_incasso_foreign_transaction.txt", "0001234567", 1, "-50,97", "",
     "Europese Incasso, doorlopend BB123456789876567898 CITIATWX Google Ireland Limited GB40G01SDDCITI00000011091334 SEPA "
     "9087653421 NL0001MKXD ADWORDS:3455667788:NL0001MKXD", {EindsaldoPastNiet}},
    {"mt940/zilverline/ing/eu_incasso_with_spaces_in_sepa.txt", "0001234567", 1, "-50,00", "",
     "Europese Incasso, doorlopend NL58INGB0000003000 INGBNL2A JAAPJAAP FIETS PAPIER QWDFDFGGASDFGDSFGS NV "
     "NL10XXX100020000000 S EPA 0100000000000 000000000000-AAAA12345678 Premie xxxxxxxxxxxxxxxxxxxxxxx"},
    {"mt940/zilverline/ing/failing.txt", "0001234567", 1, "-50,00", "", "987654321 01-01-2012 3 MND 9878878787 Servicecontract"},
    {"mt940/zilverline/ing/ing_00_00.txt", "NL47INGB0001212121", 1, "-100,00", "NL88INGB0999999999",
     "KASSA VERZAMELFACTUUR DINSDAG 2 ABC-654321 05/31/2017 00:00:00", {OngeldigeRekening}},
    {"mt940/zilverline/ing/ing_dash_in_customer_reference.txt", "NL62INGB0001212121", 1, "-100,00", "NL86INGB0002445588", "", {OngeldigeRekening}},
    {"mt940/zilverline/ing/ing_purp.txt", "NL62INGB0006868686", 1, "-10,00", "NL21BASN0272727272", "Factuurnummer 858585858585", {OngeldigeRekening}},
    {"mt940/zilverline/ing/ing_references.txt", "NL62INGB0001212121", 1, "-100,00", "NL86INGB0002445588", "", {OngeldigeRekening}},
    {"mt940/zilverline/ing/ing_references_fix.txt", "NL62INGB0001212121", 1, "-100,00", "",
     "Trans.Reference:FTE7654321 01 ING-id: GE0000000426065 EUR 1.000,00 Account: NL62INGB0000121212 Transfer provisie: EUR "
     "100,00", {OngeldigeRekening}},
    {"mt940/zilverline/ing/mt940_iban.txt", "NL68INGB0000012345", 21, "-190,45", "NL57ABNA0876543211", "22-08-2014 Omschrijving", {OngeldigeRekening}},
    {"mt940/zilverline/ing/unstructured_remi.txt", "NL54INGB0001234500", 2, "-20,00", "",
     "Bedrijf Die.Foobar123 AA VBBBBB NLD 13-03-2015 09:47 TERMINALID: AA1001 PASVOLGNR: 001 TRANSACTIENR: 1234F7", {OngeldigeRekening}},
    {"mt940/zilverline/ing/unstructured_remi_2.txt", "NL62INGB0001231231", 1, "-10,00", "",
     "RC afrekening betalingsverkeer Factuurnr. 1212127756 Betreft rekening 33.33.333 Periode: 01-04-2014 / 30-06-2014", {OngeldigeRekening}},
    {"mt940/zilverline/ing/unstructured_remi_with_space_in_remi.txt", "NL62INGB0001234567", 1, "-38,42",
     "NL12COBA0733959555", "Factuurnummer 987654321098", {OngeldigeRekening}},
    {"mt940/zilverline/knab/knab.txt", "0123456789", 2, "1.010,00", "NL26ABNA0999999999", ""},
    {"mt940/zilverline/knab/knab_date_and_accounting_date_different_year.txt", "NL92KNAB0123456789", 1, "1.000,00",
     "NL26ABNA0999999999", "", {OngeldigeRekening}},
    {"mt940/zilverline/knab/knab_empty.txt", "0123456789", 0, "0,00", "", "", {GeenGegevens}},
    {"mt940/zilverline/knab/knab_invalid.txt", "0245124512", 2, "-57,50", "", "LUTJEBROEK 09-07-2015 12:45 PAS: 2222"},
    {"mt940/zilverline/knab/knab_pin.txt", "NL92KNAB0123456789", 1, "-1.010,00", "", "DERTGA FF ASR 01-01-2018 12:12 PAS: 1111", {OngeldigeRekening, EindsaldoPastNiet}},
    {"mt940/zilverline/knab/knab_sepa_acceptgiro.txt", "NL92KNAB0123123123", 1, "-10,00", "NL86INGB0002445588",
     "AANGIFTE LOONHEFFINGEN APRIL 1234 5678 1234 5678 6767676767676766", {OngeldigeRekening}},
    {"mt940/zilverline/knab/knab_sepa_doorlopend_incasso.txt", "NL92KNAB0123123123", 1, "-10,00", "NL52RBOS0343434343",
     "ABLAS:9999999999, FACTUURNUMMER:88888888", {OngeldigeRekening}},
    {"mt940/zilverline/knab/knab_sepa_ideal.txt", "NL92KNAB0123123123", 1, "-1,00", "NL51ABNA0393939393",
     "1717171717171711 6868686868686868 FHFHA-XXXXXXXXAREWERT - DD 1234 GHAKDLLLA4AAA", {OngeldigeRekening}},
    {"mt940/zilverline/knab/knab_sepa_overboeking.txt", "NL92KNAB0123123123", 1, "10,00", "NL61RABO0242424242", "201604-005", {OngeldigeRekening}},
    {"mt940/zilverline/knab/knab_two_blocks.txt", "0222222222", 3, "1.060,00", "90000014",
     "AAAAA BDBDNDKDKASDF, BETALINGSKENMERK: 00111111111, REFERENTI BC0101111111, 22-10-2014 15:01"},
    {"mt940/zilverline/knab/knab_with_iban.txt", "NL92KNAB0123456789", 2, "1.010,00", "NL26ABNA0999999999", "", {OngeldigeRekening}},
    {"mt940/zilverline/rabobank/dash_as_start_of_line.txt", "NL84RABO01212121212", 1, "1.000,00", "NL55RABO044444444",
     "kenmerk 4082412175836145 Rel.nr. 8888888900 Periode 01-01-2018/31-01-2018 Arrap xxxxx yyyyyyyyyyyyyy -", {OngeldigeRekening}},
    {"mt940/zilverline/rabobank/fix_rabo_twice_remi.txt", "NL84RABO01212121212", 1, "1.000,00", "NL55RABO044444444",
     "AFREK. BETAALAUTOMAAT MaestroREFNR. H6MJV5DAT. 20170601 AANT. 11", {OngeldigeRekening}},
    {"mt940/zilverline/rabobank/line_break_in_remi.txt", "NL84RABO01212121212", 1, "1.000,00", "NL55RABO044444444",
     "BETALINGSKENM.: 342157/DEC- 16, ONZE REF.: 12345678, TOELICHTINB: Gruitjes", {OngeldigeRekening}},
    {"mt940/zilverline/sns/sns.txt", "NL16SNSB1234567809", 4, "45.012,45", "", "creditrente 01-01-13 tot 01-01-14", {OngeldigeRekening}},
    {"mt940/zilverline/sns/sns_customer_reference.txt", "NL51SNSB0112233440", 1, "-100,00", "0002445588",
     "AAN BELASTINGDIENST,NL86INGB0002445588,SCT2015011343210000000000944", {OngeldigeRekening}},
    {"mt940/zilverline/van_lanschot/to_private_account_86.txt", "0878787878", 1, "-153,14", "0111111110",
     "A.B.C NAME declaratie 2014"},
    {"mt940/zilverline/van_lanschot/unspecified_contra_account.txt", "0878787878", 1, "-20,92", "",
     "AAAAAAAAA SFDADSFG asdfASDFASDF ASDFASFAS ERIODE: 01-01-2014 / 31-03-2014"},
    {"mt940/zilverline/van_lanschot/van_lanschot.txt", "0878787878", 4, "-203,99", "NL81RABO0444444444", "201400-001"},
};

// The entries of a statement file, each with its day, for a split into two downloads: MT940 from
// each :61: to the next field that is not its :86: (or the end of a message), CAMT.053 from
// <Ntry> to </Ntry>.
struct Post {
    // Half-open range: begin is the entry's first byte and eind the one just past it, so eind -
    // begin is its length and adjoining entries share a border.
    qsizetype begin, eind;
    // The booking day as yyyy-MM-dd for CAMT.053, the value day as yyMMdd for MT940. Days are
    // compared as plain text, which is date order in both notations as long as the yyMMdd days of
    // one file lie in one century. Days of the two formats must not be mixed.
    QString dag;
};
std::vector<Post> Posten(const QByteArray& b)
{
    // Filled in file order with ranges that do not overlap, which Zonder relies on when it cuts.
    std::vector<Post> uit;
    // Latin-1 turns each byte into exactly one character, so positions found in t are valid
    // offsets in b. Decoding as UTF-8 would shift them after the first accented letter.
    const QString t = QString::fromLatin1(b);
    if (t.contains(QStringLiteral("<Ntry>"))) {
        // Takes a plain date as well as a date with a time, and captures only the day:
        // 2014-01-05T10:00:00 gives 2014-01-05.
        static const QRegularExpression dag(QStringLiteral("<BookgDt>\\s*<Dt(?:Tm)?>(\\d{4}-\\d{2}-\\d{2})"));
        for (qsizetype p = t.indexOf(QStringLiteral("<Ntry>")); p >= 0; p = t.indexOf(QStringLiteral("<Ntry>"), p + 1)) {
            // The 7 is the length of the closing tag, which puts e just past it so that the tag is
            // cut along with its entry.
            const qsizetype e = t.indexOf(QStringLiteral("</Ntry>"), p) + 7;
            // The search is confined to the entry's own text; on the whole file it would return
            // the date of a later entry when this one has none. Without a date the day is empty.
            uit.push_back({p, e, dag.match(t.mid(p, e - p)).captured(1)});
        }
        return uit;
    }
    // One match is one line with its ending, so the matches join up without gaps and their starts
    // can serve as cutting points. The CR LF pair comes first in the choice, or it would count as
    // two endings. The end of the text is accepted for a last line that has no ending.
    static const QRegularExpression regel(QStringLiteral("[^\\r\\n]*(\\r\\n|\\r|\\n|$)"));
    // The entry being collected, from its :61: until a line that closes it; empty between entries
    // and in the header and footer of a message.
    std::optional<Post> open;
    // Whether the open entry has had its :86: yet. One :86: belongs to the entry, a second one
    // closes it.
    bool in86 = false;
    for (auto it = regel.globalMatch(t); it.hasNext();) {
        const auto m = it.next();
        // A blank line inside the file still has its line ending, so a match of length 0 only
        // occurs at the very end.
        if (m.capturedLength() == 0)
            break;
        const QString r = m.captured(0).trimmed();
        // A field tag such as :61:, :60F: or :28C:. Continuation lines of a description do not
        // match and so stay with the entry above them.
        const bool tag = QRegularExpression(QStringLiteral("^:\\d\\d[A-Z]?:")).match(r).hasMatch();
        // The lines around a message, such as a block header or the closing -}, also end an entry,
        // so that cutting the last entry leaves the frame of the message in place.
        const bool einde = r.startsWith(u'{') || r.startsWith(u'-') || r.startsWith(u'}');
        // For the lines :61:, :86:, text, :61: the first :86: and the text stay in the entry, and
        // the second :61: closes it. This must come before the test for a new :61: below, since
        // that same line both closes one entry and opens the next.
        if (open && (einde || (tag && !(r.startsWith(QStringLiteral(":86:")) && !in86)))) {
            // The closing line itself is not part of the entry, so the range ends where that line
            // starts.
            open->eind = m.capturedStart();
            uit.push_back(*open);
            open.reset();
        }
        // Only counted while an entry is open; an :86: that follows the closing balance belongs to
        // the statement and is ignored.
        if (open && r.startsWith(QStringLiteral(":86:")))
            in86 = true;
        if (r.startsWith(QStringLiteral(":61:"))) {
            // The end is provisionally the end of the file, which holds if no closing line
            // follows. The day is the six digits after the four characters of the tag:
            // :61:1203050305C50,00 gives 120305.
            open = Post{m.capturedStart(), t.size(), r.mid(4, 6)};
            in86 = false;
        }
    }
    // A file that stops right after its last entry has no line to close it, so that entry is added
    // here with the end it was given on opening.
    if (open)
        uit.push_back(*open);
    return uit;
}

// The file without the entries whose day `weg` names.
QByteArray Zonder(const QByteArray& b, const std::vector<Post>& posten, const std::function<bool(const QString&)>& weg)
{
    QByteArray uit;
    // End of the last entry left out, thus the start of the text still to be copied.
    qsizetype p = 0;
    for (const Post& x : posten) {
        if (!weg(x.dag))
            continue;
        // Copies what lies between the previous cut and this one, including entries that are kept.
        // With entries at 10-20 and 20-30 of which only the second goes, bytes 0-20 are copied
        // here and the rest from 30 on at the end.
        uit += b.mid(p, x.begin - p);
        p = x.eind;
    }
    // With nothing left out p is still 0 and the file comes back whole. Headers and balances are
    // kept unchanged, so a shortened file may give a balance message; the test does not check the
    // messages of those reads.
    return uit + b.mid(p);
}

// The amount of a line with the decimal mark `punt`: "1234.56" or "1234,56".
QString Bedragtekst(Currency c, QChar punt)
{
    // The raw value has four decimals, so dividing by 100 gives whole cents: 1234,56 is 12345600
    // raw and 123456 cents.
    const std::int64_t centen = c.raw() / 100;
    // The cents are padded to two digits, so 5 cents become 05. There are no thousands separators,
    // which neither format allows. The side of the line is written separately by the caller, so
    // the amount is expected without a sign.
    return QStringLiteral("%1%2%3").arg(centen / 100).arg(punt).arg(centen % 100, 2, 10, QChar(u'0'));
}

// The lines of a statement in the bank's other format, as a bank offering both writes them: a
// CAMT.053 statement for lines read from MT940, an MT940 statement with structured subfields
// for lines read from CAMT.053; each line's dates, side, amount, counter account, name, text,
// references.
QByteArray InDeAndereVorm(const std::vector<banking::Afschriftregel>& regels, const QString& rekening, bool uitCamt)
{
    // Turns the session's 20120305 into the 2012-03-05 that CAMT.053 uses.
    auto iso = [](const QString& d) { return d.left(4) + u'-' + d.mid(4, 2) + u'-' + d.mid(6, 2); };
    // The parameter tells what the lines were read from, so the format written is the opposite
    // one.
    if (!uitCamt) {
        CamtAfschrift a;
        a.id = QStringLiteral("TWEELING");
        a.iban = rekening;
        for (const banking::Afschriftregel& r : regels) {
            CamtPost p;
            p.bedrag = Bedragtekst(r.bedrag, u'.');
            p.dc = r.zijde == banking::Zijde::Credit ? QStringLiteral("CRDT") : QStringLiteral("DBIT");
            p.boekdatum = iso(r.boekdatum);
            p.valutadatum = iso(r.valutadatum);
            p.kenmerk = r.bankreferentie;
            // Each line becomes an entry of its own with a single transaction, also when it was
            // read as one transaction of a batch. Matching against booked lines therefore cannot
            // lean on the entry's structure.
            p.transacties = {{.naam = r.naam, .iban = r.tegenrekening, .eindeTotEinde = r.eindeTotEinde,
                              .omschrijving = r.omschrijving[0], .referentie = r.referentie}};
            a.posten.push_back(std::move(p));
        }
        return Camt053({a});
    }
    // The opening balance takes its date from the first line, so there must be at least one; the
    // test returns before this point for files without lines. Opening and closing balance are both
    // 0,00 whatever the lines add up to, as this read is judged by its lines and not by its
    // messages.
    QStringList m{QStringLiteral(":20:TWEELING"), QStringLiteral(":25:") + rekening, QStringLiteral(":28C:1"),
                  QStringLiteral(":60F:C%1EUR0,00").arg(regels.front().boekdatum.mid(2))};
    for (const banking::Afschriftregel& r : regels) {
        // Value date as yyMMdd, booking date as MMdd, side, amount, then the fixed type and
        // customer reference. A credit of 50,00 on 5 March 2012 without a bank reference gives
        // :61:1203050305C50,00NTRFNONREF. All values go into one arg call, which replaces in a
        // single pass, so a percent sign in a bank reference is not taken for a placeholder.
        m << QStringLiteral(":61:%1%2%3%4NTRFNONREF%5")
                 .arg(r.valutadatum.mid(2), r.boekdatum.mid(4), r.zijde == banking::Zijde::Credit ? u"C" : u"D",
                      Bedragtekst(r.bedrag, u','), r.bankreferentie.isEmpty() ? QString() : QStringLiteral("//") + r.bankreferentie);
        // Subfields are written only when they have a value, so an absent name or counter account
        // does not turn into an empty code word. The bank reference is not among them, as it
        // already stands in the :61: line.
        QString t = QStringLiteral(":86:/TRTP/SEPA OVERBOEKING");
        if (!r.tegenrekening.isEmpty())
            t += QStringLiteral("/IBAN/") + r.tegenrekening;
        if (!r.naam.isEmpty())
            t += QStringLiteral("/NAME/") + r.naam;
        if (!r.omschrijving[0].isEmpty())
            t += QStringLiteral("/REMI/") + r.omschrijving[0];
        if (!r.eindeTotEinde.isEmpty())
            t += QStringLiteral("/EREF/") + r.eindeTotEinde;
        m << t;
    }
    // Dated by the last line, which takes the lines to be in the order in which they were read.
    m << QStringLiteral(":62F:C%1EUR0,00").arg(regels.back().boekdatum.mid(2));
    return Mt940(m);
}

// Brings the parameter to the fixture of the statement window. Afrekening derives from it and so
// gets the same set-up, with its own relations and invoices added afterwards.
class Bankbestanden : public TelebankTest, public ::testing::WithParamInterface<Bankbestand> {
protected:
    // The order matters: the administration is made first, then adjusted to the file, and only
    // then is the window opened, so the window cannot have picked up the old account or the
    // invoice.
    void SetUp() override
    {
        // The macro declares the local map, which is kept in map_ because the tests build their
        // paths after SetUp has ended.
        TV_BUITEN_FIXTURES(map, QStringLiteral("bank/statements"));
        map_ = map;
        // The book of the statement window without open items: nothing to settle, no question.
        vul(1);
        // The administration made by vul holds invoice F1 of 50,00, which a line of a file could
        // otherwise be matched with.
        s.database().execute(QStringLiteral("DELETE FROM OpenstaandePosten"));
        // Journal 5 is Bank. Balance control, which vul switches on, goes off because the balances
        // in the files have no relation to those of account 1100 in this book.
        s.database().execute(QStringLiteral("UPDATE Dagboek SET Bankrekening = ?, SaldoControle = 0 WHERE DagboekKode = 5"),
                             {db::Value(QString::fromUtf8(GetParam().rekening))});
        // What the window says differs for each file, so nothing is expected beforehand; the tests
        // look in the list of shown messages afterwards.
        t.ui.allowAnything();
        open();
        kiesDagboek(QStringLiteral("Bank"));
    }

    // The file read through "Bestand &openen..."; the messages it gave.
    QStringList lees(const QString& pad)
    {
        // The list of shown messages keeps growing during a test, so the messages of this read are
        // those added from this position on.
        const std::size_t voor = t.ui.shown().size();
        leesIn(pad);
        QStringList m;
        for (std::size_t i = voor; i < t.ui.shown().size(); ++i)
            m << t.ui.shown()[i].text;
        return m;
    }
    // The lines matched and posted as the next document.
    void boek()
    {
        // Matching has to come before posting, as it is the matched statement that gets posted.
        klik(f->cmdKoppel);
        // An ASSERT here only leaves boek and the calling test goes on, so a failure can be
        // followed by others in the counts after it.
        ASSERT_TRUE(f->gekoppeld());
        // Period and date lie in the book year 2012 whatever the years in the file. The document
        // number is left as the window fills it in, which makes the first posting document 42, the
        // one after the 41 stored in the journal.
        f->Usertext[3]->setText(QStringLiteral("3"));
        f->Usertext[4]->setText(QStringLiteral("15 mrt 2012"));
        const std::size_t voor = t.ui.shown().size();
        klik(f->cmdExecute);
        // Makes sure the last message checked below came from this posting and not from the read
        // before it, and that the list is not empty.
        ASSERT_GT(t.ui.shown().size(), voor);
        ASSERT_EQ(t.ui.shown().back().text, banking::TelebankGeboektMelding);
    }
    // Leaves out the side on bank account 1100, so that every statement line booked counts once,
    // by its counter entry. The count covers all documents posted so far in the test, not just the
    // last.
    int geboekt() { return een(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties WHERE GrootboekReknr <> '1100'")).toInt(); }

    // Root folder of the statement files, without a trailing slash.
    QString map_;
};

// The first read is only inspected and matched, never posted. The postings come from the two
// partial downloads, after which the complete file and its twin in the other format must both
// yield no lines. The order of these reads is essential, since each depends on what has been
// booked before it.
TEST_P(Bankbestanden, ReadAsTheFileSaysAndEachLineBookedOnce)
{
    const Bankbestand& b = GetParam();
    const QString pad = map_ + u'/' + QString::fromUtf8(b.pad);
    const QStringList meldingen = lees(pad);
    // Each thing said is one the table names, and each the table names is said.
    const QString alles = meldingen.join(u'\n');
    // This half finds messages that are missing; the loop after it finds messages the table does
    // not know. Both are needed, as either alone would let a changed message through.
    for (const char* m : b.meldingen)
        EXPECT_TRUE(alles.contains(QString::fromUtf8(m))) << m << "\n" << alles.toStdString();
    // The files are of other years than the book they are read into, which the read names.
    for (const QString& m : meldingen)
        EXPECT_TRUE(m.contains(QStringLiteral("buiten het boekjaar 2012")) || std::any_of(b.meldingen.begin(), b.meldingen.end(), [&](const char* d) { return m.contains(QString::fromUtf8(d)); }))
            << m.toStdString();
    // Stops the test on a wrong count, because the checks below address rows by number up to that
    // count.
    ASSERT_EQ(f->lijst().aantal(), b.regels) << meldingen.join(u'\n').toStdString();
    // Field 12 of the window shows credits less debits of the lines read. It is checked for files
    // without lines too, where it has to be 0,00.
    EXPECT_EQ(tekst(12), QString::fromUtf8(b.netto));
    if (b.regels == 0)
        return;
    EXPECT_EQ(f->lijst().tekst(0, Kol::Tegenrekening), QString::fromUtf8(b.tegenrekening));
    EXPECT_EQ(f->lijst().tekst(0, Kol::Omschrijving1), QString::fromUtf8(b.tekst));
    // A copy, taken before the matching and before the next read replaces the lines in the
    // session. The statement in the other format is made from it at the end.
    const std::vector<banking::Afschriftregel> gelezen = f->sessie().regels();

    // Every line can be opened and removed, whatever its statement number.
    for (int rij = 0; rij < b.regels; ++rij) {
        // Selecting a row is what enables the two buttons, so each row is clicked separately.
        klikLijstRij(f->lvwTelebank, rij);
        EXPECT_TRUE(f->cmdDetails->isEnabled() && f->cmdDelete->isEnabled()) << rij;
    }
    klik(f->cmdKoppel);
    // A double click opens the line's detail, for which the fixture has put a fake that adds the
    // row's number to details.
    for (int rij = 0; rij < b.regels; ++rij)
        dubbelklikLijstRij(f->lvwTelebank, rij);
    // Exactly one detail for each row also shows that the single clicks above opened none.
    ASSERT_EQ(details.size(), qsizetype(b.regels));
    // Positions are recorded from 1, so the last row's number equals the number of lines.
    EXPECT_EQ(details.back(), QStringLiteral("%1|telebank").arg(b.regels));

    // Two downloads that share two days (the whole file twice when it holds fewer than three).
    QFile bf(pad);
    ASSERT_TRUE(bf.open(QIODevice::ReadOnly));
    const QByteArray inhoud = bf.readAll();
    const std::vector<Post> posten = Posten(inhoud);
    // A set gives the distinct days in ascending order, whatever the order of the entries in the
    // file.
    std::set<QString> dagenSet;
    for (const Post& p : posten)
        dagenSet.insert(p.dag);
    const std::vector<QString> dagen(dagenSet.begin(), dagenSet.end());
    QString totEn, vanaf;
    // With five days m is 2: the first download runs up to the fourth day, the second starts at
    // the third, and they share the third and fourth. With exactly three days the first download
    // holds everything and the second the last two. From three days on, m + 1 is a valid index.
    if (dagen.size() >= 3) {
        const std::size_t m = (dagen.size() - 1) / 2;
        totEn = dagen[m + 1];
        vanaf = dagen[m];
    }
    // Later days are cut from the first download and earlier days from the second. An empty border
    // stands for the whole file, and then the second read has to find every line booked already.
    const QByteArray eerste = totEn.isEmpty() ? inhoud : Zonder(inhoud, posten, [&](const QString& d) { return d > totEn; });
    const QByteArray tweede = vanaf.isEmpty() ? inhoud : Zonder(inhoud, posten, [&](const QString& d) { return d < vanaf; });
    lees(bestand(eerste, QStringLiteral("eerste")));
    const int a = f->lijst().aantal();
    // A part may hold no lines for this account, and then there is nothing to match or post.
    if (a > 0)
        boek();
    lees(bestand(tweede, QStringLiteral("tweede")));
    const int nieuw = f->lijst().aantal();
    if (nieuw > 0)
        boek();
    // The shared days count in the first read only, so the two counts add up to the file's lines
    // precisely when the second read has dropped what was booked.
    EXPECT_EQ(a + nieuw, b.regels);
    // Checked beside the counts from the list, because it shows what actually reached the ledger.
    EXPECT_EQ(geboekt(), b.regels);

    // The whole file again: nothing new, and the documents that hold it named.
    const QStringList weer = lees(pad);
    EXPECT_EQ(f->lijst().aantal(), 0);
    // An ASSERT, as front is called on the list next.
    ASSERT_FALSE(weer.isEmpty());
    EXPECT_TRUE(weer.front().contains(QStringLiteral("van dit afschrift"))) << weer.front().toStdString();
    // Document 42 comes from the first posting of the two. When there was a second document the
    // message may name that as well, so only this part is looked for.
    EXPECT_TRUE(weer.front().contains(QStringLiteral("boekstuk 000042 van dagboek Bank"))) << weer.front().toStdString();
    EXPECT_EQ(geboekt(), b.regels);

    // The same statement in the bank's other format: nothing new.
    lees(bestand(InDeAndereVorm(gelezen, QString::fromUtf8(b.rekening), inhoud.contains("<Ntry>")), QStringLiteral("tweeling")));
    EXPECT_EQ(f->lijst().aantal(), 0);
    EXPECT_EQ(geboekt(), b.regels);
}

// ---- one settlement, whatever order the list shows

// The same file read with open invoices for its counterparties: in the file's order, and with the
// list sorted on each column before "Koppelen". Each counter account is a relation (a debtor when
// its first line brings money in, else a creditor) with an open invoice of the amount of its last
// line of that direction, and one of the amount of its first when it has three lines or more:
// several lines of a relation meet one invoice. An invoice number the payer's end-to-end id or
// reference holds (a run of eight digits or more) is the first invoice's, as it would be of a
// file the program made.
class Afrekening : public Bankbestanden {
protected:
    // The tables put back before each run. A table that posting changes and that is missing here
    // would carry the results of one run into the next and make the comparison depend on the order
    // of the runs.
    static constexpr const char* Tabellen[] = {"GrootboekMutaties", "RekeningSchema", "Dagboek", "OpenstaandePosten",
                                               "RelatieGegevens", "Betalingen", "Telebankregels"};
    void bewaar()
    {
        // The copies are temporary tables, so they exist only on this database connection. arg
        // fills in every %1 at once, and the drop lets the copy be made again.
        for (const char* t : Tabellen)
            s.database().execute(QStringLiteral("DROP TABLE IF EXISTS temp.kopie_%1; CREATE TEMP TABLE kopie_%1 AS "
                                                "SELECT * FROM main.%1")
                                     .arg(QLatin1String(t)));
    }
    void herstel()
    {
        // Emptying before inserting also removes the rows a posting added. The copy was made with
        // all columns in the table's own order, which is what lets SELECT * put them back.
        for (const char* t : Tabellen)
            s.database().execute(
                QStringLiteral("DELETE FROM main.%1; INSERT INTO main.%1 SELECT * FROM temp.kopie_%1").arg(QLatin1String(t)));
    }

    // The relations and invoices of the file's lines.
    void boekenVan(const std::vector<banking::Afschriftregel>& regels)
    {
        struct Tegenpartij {
            // 0 is a debtor and 1 a creditor, the same values the relation and its open items get.
            int soort = 0;
            // Pointers into the lines passed to boekenVan, so they are valid only as long as that
            // vector is not changed.
            std::vector<const banking::Afschriftregel*> regels;
        };
        std::map<QString, Tegenpartij> partijen;
        // The map sorts by account number; this list keeps the order of first appearance, so that
        // relation numbers follow the file.
        std::vector<QString> volgorde;
        for (const banking::Afschriftregel& r : regels) {
            const QString tegen = r.tegenrekening.trimmed();
            // Without a counter account there is nothing to recognise a relation by, so such a
            // line gets no relation or invoice.
            if (tegen.isEmpty())
                continue;
            // Creates the party on its first line only; later lines with the same account get the
            // existing one and leave its kind as it is.
            auto [it, nieuw] = partijen.try_emplace(tegen);
            if (nieuw) {
                it->second.soort = r.zijde == banking::Zijde::Credit ? 0 : 1;
                volgorde.push_back(tegen);
            }
            if ((it->second.soort == 0) == (r.zijde == banking::Zijde::Credit))
                it->second.regels.push_back(&r);
        }
        // Takes at most twelve digits; of a longer run the first twelve become the invoice number.
        static const QRegularExpression cijfers(QStringLiteral("\\d{8,12}"));
        Administratie a(s);
        int nr = 0;
        for (const QString& tegen : volgorde) {
            const Tegenpartij& p = partijen[tegen];
            // Padded to eight digits, so the first relation is 00000001.
            const QString relnr = QStringLiteral("%1").arg(++nr, 8, 10, QChar(u'0'));
            RelatieVelden v{.soort = p.soort};
            // The account goes into the field that fits its form: an IBAN or a number of 9 or 10
            // digits as bank number, a number after a P or of another length as giro number.
            // P002445588 thus becomes giro number 002445588, and the eight digits of 53851317 go
            // there too.
            if (common::IsIban(tegen))
                v.bankNr = common::IbanZonderSpaties(tegen);
            else if (tegen.startsWith(u'P'))
                v.postbankNr = tegen.mid(1);
            else if (const QString n = banking::StripVoorloopnullen(tegen); n.size() == 9 || n.size() == 10)
                v.bankNr = n;
            else
                v.postbankNr = n;
            QString eerste = QStringLiteral("T%1A").arg(nr);
            // The made-up number starts with T and a found one with a digit, so the test on T
            // keeps the first number found. The lines are tried in file order, and within a line
            // the end-to-end id goes before the reference.
            for (const banking::Afschriftregel* r : p.regels)
                for (const QString& bron : {r->eindeTotEinde, r->referentie})
                    if (const auto m = cijfers.match(bron); m.hasMatch() && eerste.startsWith(u'T'))
                        eerste = m.captured(0);
            // The amount is that of the last line, so that an earlier line of the same party meets
            // an invoice that need not be its own. Lines of 10, 20 and 30 give an invoice A of 30
            // and, as there are three, an invoice B of 10.
            std::vector<std::pair<QString, Currency>> facturen{{eerste, p.regels.back()->bedrag}};
            if (p.regels.size() >= 3)
                facturen.emplace_back(QStringLiteral("T%1B").arg(nr), p.regels.front()->bedrag);
            Currency saldo;
            for (const auto& f : facturen)
                saldo += f.second;
            // The relation's balance is the sum of its invoices, so the books agree before the
            // posting changes both.
            v.saldo = saldo;
            a.relatie(relnr, QStringLiteral("Partij %1").arg(nr), v);
            for (const auto& [faktuurnr, bedrag] : facturen)
                a.openstaandePost(relnr, {.soort = p.soort, .faktuurnr = faktuurnr, .datum = QStringLiteral("20120101"),
                                          .bedrag = bedrag});
        }
        a.klaar();
    }

    // What a posting settled: each invoice's paid amount, each payment, each mutation of the
    // lines and each relation's balance (in an order of their own, not the posting's).
    struct Afgerekend {
        // Rows as text with their columns joined. Document numbers and line order are not
        // selected, since those may differ between runs that settle the same.
        Rijen posten, betalingen, mutaties, saldi;
        bool operator==(const Afgerekend&) const = default;
    };
    Afgerekend afgerekend()
    {
        // Each query sorts on enough columns to make the result independent of the order of
        // posting; payments and mutations sort on all they select, so rows that tie are identical.
        // Account 1100 is left out, which leaves the counter entries.
        return {rijen(QStringLiteral("SELECT relnr, Faktuurnr, Faktuurbedrag, bedragbetaald FROM OpenstaandePosten "
                                     "ORDER BY relnr, Faktuurnr")),
                rijen(QStringLiteral("SELECT relnr, Faktuurnr, Betaaldatum, bedragbetaald FROM Betalingen "
                                     "ORDER BY relnr, Faktuurnr, Betaaldatum, bedragbetaald")),
                rijen(QStringLiteral("SELECT GrootboekReknr, DCKode, Bedrag, RelatieNr, Faktuurnr FROM GrootboekMutaties "
                                     "WHERE GrootboekReknr <> '1100' ORDER BY 1, 2, 3, 4, 5")),
                rijen(QStringLiteral("SELECT relnr, SALDO FROM RelatieGegevens ORDER BY relnr"))};
    }

    // The file read anew into the books as they were, the list sorted on column `kolom` (none for
    // -1), matched and posted; nothing when the list shows its lines in an order `gezien` holds
    // already (the same lines in the same order book the same).
    std::optional<Afgerekend> run(const QString& pad, int kolom, std::set<std::vector<std::int64_t>>& gezien)
    {
        // The books go back before the new window opens, so the read meets no lines booked by the
        // previous run and the invoices are unpaid again.
        herstel();
        // The old window is closed first, so each run starts with a new one and keeps nothing of
        // the previous sorting or matching.
        f.reset();
        open();
        kiesDagboek(QStringLiteral("Bank"));
        lees(pad);
        // Sorted before matching, because the influence of the shown order on both matching and
        // posting is what is under test.
        if (kolom >= 0)
            klikLijstKop(f->lvwTelebank, kolom);
        // The ids in shown order identify the sorting. Comparing them between runs relies on a new
        // window numbering the same lines in the same way.
        std::vector<std::int64_t> ids;
        for (int i = 0; i < f->lijst().aantal(); ++i)
            ids.push_back(f->lijst().rij(i).id);
        // insert reports false for an order seen before. The run then stops before matching,
        // having booked nothing, and saves the time of a posting with a known outcome.
        if (!gezien.insert(ids).second)
            return std::nullopt;
        klik(f->cmdKoppel);
        EXPECT_TRUE(f->gekoppeld());
        f->Usertext[3]->setText(QStringLiteral("3"));
        f->Usertext[4]->setText(QStringLiteral("15 mrt 2012"));
        const std::size_t voor = t.ui.shown().size();
        klik(f->cmdExecute);
        // EXPECT with a separate condition, because ASSERT cannot be used in a function that
        // returns a value. The condition keeps the check from reading an older message as the
        // result.
        EXPECT_GT(t.ui.shown().size(), voor);
        if (t.ui.shown().size() > voor) {
            // Only the beginning is compared, so text that follows the confirmation is allowed
            // here, unlike in boek.
            EXPECT_TRUE(t.ui.shown().back().text.startsWith(banking::TelebankGeboektMelding))
                << t.ui.shown().back().text.toStdString();
        }
        // No invoice is paid beyond its amount, nor below nothing.
        auto q = s.database().query(QStringLiteral("SELECT relnr, Faktuurnr, Faktuurbedrag, bedragbetaald FROM OpenstaandePosten"));
        while (q.next()) {
            EXPECT_TRUE(q.currency(3) >= Currency() && q.currency(3) <= q.currency(2))
                << "column " << kolom << ": invoice " << q.value(1).toString().toStdString() << " of "
                << q.value(2).toString().toStdString() << " paid " << q.value(3).toString().toStdString();
        }
        return afgerekend();
    }
};

TEST_P(Afrekening, SettlesTheSameInvoicesInFileOrderAndSortedOnEachColumnNeverBeyondTheirAmount)
{
    const Bankbestand& b = GetParam();
    // Has to come before the first run: without lines there is nothing to match, and posting would
    // not give the confirmation.
    if (b.regels == 0)
        GTEST_SKIP() << "no lines";
    const QString pad = map_ + u'/' + QString::fromUtf8(b.pad);
    // This read serves only to obtain the lines from which the relations and invoices are made; it
    // is not posted.
    lees(pad);
    ASSERT_EQ(f->lijst().aantal(), b.regels);
    boekenVan(f->sessie().regels());
    // Copied after the invoices are added and before anything is posted, so every run starts with
    // the same open items.
    bewaar();
    std::set<std::vector<std::int64_t>> gezien;
    // File order goes first and is the standard for the rest. The set is still empty at this
    // point, so this run does return a result.
    const std::optional<Afgerekend> inBestandsvolgorde = run(pad, -1, gezien);
    ASSERT_TRUE(inBestandsvolgorde);
    for (int kolom = 0; kolom < Kol::Aantal; ++kolom) {
        // No result means the column gives an order that has been tried, for instance when all
        // lines show the same value there.
        const std::optional<Afgerekend> gesorteerd = run(pad, kolom, gezien);
        if (!gesorteerd)
            continue;
        // The four parts are compared one by one, so that a failure tells whether invoices,
        // payments, mutations or balances differ.
        EXPECT_EQ(gesorteerd->posten, inBestandsvolgorde->posten) << "sorted on column " << kolom;
        EXPECT_EQ(gesorteerd->betalingen, inBestandsvolgorde->betalingen) << "sorted on column " << kolom;
        EXPECT_EQ(gesorteerd->mutaties, inBestandsvolgorde->mutaties) << "sorted on column " << kolom;
        EXPECT_EQ(gesorteerd->saldi, inBestandsvolgorde->saldi) << "sorted on column " << kolom;
    }
}

std::string Naam(const ::testing::TestParamInfo<Bankbestand>& i)
{
    std::string n;
    // GoogleTest takes only letters, digits and underscores in a parameter name, so slashes,
    // points and dashes become underscores. Names must also be unique, so two paths may not differ
    // in such characters alone. The cast is needed because isalnum is undefined for negative
    // values of char.
    for (const char* c = i.param.pad; *c; ++c)
        n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return n;
}

// The fixtures are instantiated separately, as a derived fixture does not take over the parameters
// of its base.
INSTANTIATE_TEST_SUITE_P(ElkBestand, Bankbestanden, ::testing::ValuesIn(Bestanden), Naam);
INSTANTIATE_TEST_SUITE_P(ElkBestand, Afrekening, ::testing::ValuesIn(Bestanden), Naam);

// The table names every statement file there is.
TEST(BankbestandenTabel, NamesEveryFile)
{
    TV_BUITEN_FIXTURES(map, QStringLiteral("bank/statements"));
    QStringList bestanden;
    // Made relative to the folder to have the same form as the paths in the table.
    for (const QString& p : BuitenBestanden(QStringLiteral("bank/statements")))
        bestanden << QDir(map).relativeFilePath(p);
    QStringList tabel;
    for (const Bankbestand& b : Bestanden)
        tabel << QString::fromUtf8(b.pad);
    // Both lists are sorted since only their contents matter. Duplicates remain, so a file listed
    // twice in the table fails as well as one that is absent.
    bestanden.sort();
    tabel.sort();
    EXPECT_EQ(tabel, bestanden);
}

} // namespace
} // namespace tv::test
