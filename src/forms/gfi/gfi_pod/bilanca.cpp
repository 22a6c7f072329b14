/*
 * Describes the balance sheet as data and runs its grid: the rows with their labels in three
 * languages, the sums over them, the cell rules, the drawing and the recalculation. Each row has a
 * fixed grid row number, and the two sum tables, the cell rules and the drawing all refer to those
 * numbers, so a moved row has to be moved in all of them. bil_popuni lays out the grid and
 * bil_popuni_jezikom writes the texts of one language. After that an edited cell goes through
 * sg_bilCellValidate, and a whole column through IzracunStupcaBil, sections first and grand totals
 * after them. The amounts live in the grid's cells alone, and the drawing reads them there to show
 * whether the two sides agree.
 */
#include "forms/gfi/gfi_pod/bilanca.h"

#include <algorithm>
#include <array>

namespace veltrano::gfi {
namespace {

// The Croatian labels are the form's own; of the English and German ones
// only the few the official translations show are, the rest are the
// program's translation (data/README.md).
// clang-format off
constexpr RedIzvjestaja kRedovi[] = {
    {2, u"", 0, u"AKTIVA", u"ASSETS", u"AKTIVA"},
    {3, u"A)", 1, u"POTRAŽIVANJA ZA UPISANI A NEUPLAĆENI KAPITAL",
     u"RECEIVABLES FOR SUBSCRIBED CAPITAL UNPAID",
     u"FORDERUNGEN AUS GEZEICHNETEM, NICHT EINGEZAHLTEM KAPITAL"},
    {4, u"B)", 2, u"DUGOTRAJNA IMOVINA (AOP 003+010+020+031+036)",
     u"LONG TERM ASSETS (003+010+020+031+036)",
     u"ANLAGEVERMÖGEN (003+010+020+031+036)"},
    {5, u"I.", 3, u"NEMATERIJALNA IMOVINA (AOP 004 do 009)",
     u"INTANGIBLE ASSETS (004 to 009)",
     u"IMMATERIELLE VERMÖGENSGEGENSTÄNDE (004 bis 009)"},
    {6, u"1.", 4, u"Izdaci za razvoj",
     u"Development costs",
     u"Entwicklungskosten"},
    {7, u"2.", 5, u"Koncesije, patenti, licencije, robne i uslužne marke, softver i ostala prava",
     u"Concessions, patents, licences, trademarks and service marks, software and other rights",
     u"Konzessionen, Patente, Lizenzen, Waren- und Dienstleistungsmarken, Software und sonstige Rechte"},
    {8, u"3.", 6, u"Goodwill",
     u"Goodwill",
     u"Geschäfts- oder Firmenwert"},
    {9, u"4.", 7, u"Predujmovi za nabavu nematerijalne imovine",
     u"Advances for the purchase of intangible assets",
     u"Geleistete Anzahlungen auf immaterielle Vermögensgegenstände"},
    {10, u"5.", 8, u"Nematerijalna imovina u pripremi",
     u"Intangible assets in preparation",
     u"Immaterielle Vermögensgegenstände in Vorbereitung"},
    {11, u"6.", 9, u"Ostala nematerijalna imovina",
     u"Other intangible assets",
     u"Sonstige immaterielle Vermögensgegenstände"},
    {12, u"II.", 10, u"MATERIJALNA IMOVINA (AOP 011 do 019)",
     u"TANGIBLE ASSETS (011 to 019)",
     u"SACHANLAGEN (011 bis 019)"},
    {13, u"1.", 11, u"Zemljište",
     u"Land",
     u"Grundstücke"},
    {14, u"2.", 12, u"Građevinski objekti",
     u"Buildings",
     u"Bauten"},
    {15, u"3.", 13, u"Postrojenja i oprema",
     u"Plant and equipment",
     u"Anlagen und Ausrüstung"},
    {16, u"4.", 14, u"Alati, pogonski inventar i transportna imovina",
     u"Tools, working inventory and transportation assets",
     u"Werkzeuge, Betriebsausstattung und Transportmittel"},
    {17, u"5.", 15, u"Biološka imovina",
     u"Biological assets",
     u"Biologische Vermögenswerte"},
    {18, u"6.", 16, u"Predujmovi za materijalnu imovinu",
     u"Advances for tangible assets",
     u"Geleistete Anzahlungen auf Sachanlagen"},
    {19, u"7.", 17, u"Materijalna imovina u pripremi",
     u"Tangible assets in preparation",
     u"Anlagen im Bau"},
    {20, u"8.", 18, u"Ostala materijalna imovina",
     u"Other tangible assets",
     u"Sonstige Sachanlagen"},
    {21, u"9.", 19, u"Ulaganje u nekretnine",
     u"Investment property",
     u"Als Finanzinvestition gehaltene Immobilien"},
    {22, u"III.", 20, u"DUGOTRAJNA FINANCIJSKA IMOVINA (AOP 021 do 030)",
     u"LONG TERM FINANCIAL ASSETS (021 to 030)",
     u"FINANZANLAGEN (021 bis 030)"},
    {23, u"1.", 21, u"Ulaganja u udjele (dionice) poduzetnika unutar grupe",
     u"Investments in holdings (shares) of undertakings within the group",
     u"Anteile (Aktien) an Unternehmen innerhalb der Gruppe"},
    {24, u"2.", 22, u"Ulaganja u ostale vrijednosne papire poduzetnika unutar grupe",
     u"Investments in other securities of undertakings within the group",
     u"Sonstige Wertpapiere von Unternehmen innerhalb der Gruppe"},
    {25, u"3.", 23, u"Dani zajmovi, depoziti i slično poduzetnicima unutar grupe",
     u"Loans, deposits and similar to undertakings within the group",
     u"Ausleihungen, Einlagen und Ähnliches an Unternehmen innerhalb der Gruppe"},
    {26, u"4.", 24, u"Ulaganja u udjele (dionice) društava povezanih sudjelujućim interesom",
     u"Investments in holdings (shares) of companies linked by virtue of participating interests",
     u"Anteile (Aktien) an Unternehmen, mit denen ein Beteiligungsverhältnis besteht"},
    {27, u"5.", 25, u"Ulaganja u ostale vrijednosne papire društava povezanih sudjelujućim interesom",
     u"Investments in other securities of companies linked by virtue of participating interests",
     u"Sonstige Wertpapiere von Unternehmen, mit denen ein Beteiligungsverhältnis besteht"},
    {28, u"6.", 26, u"Dani zajmovi, depoziti i slično društvima povezanim sudjelujućim interesom",
     u"Loans, deposits and similar to companies linked by virtue of participating interests",
     u"Ausleihungen, Einlagen und Ähnliches an Unternehmen, mit denen ein Beteiligungsverhältnis besteht"},
    {29, u"7.", 27, u"Ulaganja u vrijednosne papire",
     u"Investments in securities",
     u"Wertpapiere des Anlagevermögens"},
    {30, u"8.", 28, u"Dani zajmovi, depoziti i slično",
     u"Loans, deposits and similar",
     u"Ausleihungen, Einlagen und Ähnliches"},
    {31, u"9.", 29, u"Ostala ulaganja koja se obračunavaju metodom udjela",
     u"Other investments accounted for using the equity method",
     u"Sonstige nach der Equity-Methode bilanzierte Beteiligungen"},
    {32, u"10.", 30, u"Ostala dugotrajna financijska imovina",
     u"Other long term financial assets",
     u"Sonstige Finanzanlagen"},
    {33, u"IV.", 31, u"POTRAŽIVANJA (AOP 032 do 035)",
     u"RECEIVABLES (032 to 035)",
     u"FORDERUNGEN (032 bis 035)"},
    {34, u"1.", 32, u"Potraživanja od poduzetnika unutar grupe",
     u"Receivables from undertakings within the group",
     u"Forderungen gegen Unternehmen innerhalb der Gruppe"},
    {35, u"2.", 33, u"Potraživanja od društava povezanih sudjelujućim interesom",
     u"Receivables from companies linked by virtue of participating interests",
     u"Forderungen gegen Unternehmen, mit denen ein Beteiligungsverhältnis besteht"},
    {36, u"3.", 34, u"Potraživanja od kupaca",
     u"Customer receivables",
     u"Forderungen aus Lieferungen und Leistungen"},
    {37, u"4.", 35, u"Ostala potraživanja",
     u"Other receivables",
     u"Sonstige Forderungen"},
    {38, u"V.", 36, u"ODGOĐENA POREZNA IMOVINA",
     u"DEFERRED TAX ASSETS",
     u"AKTIVE LATENTE STEUERN"},
    {39, u"C)", 37, u"KRATKOTRAJNA IMOVINA (AOP 038+046+053+063)",
     u"CURRENT ASSETS (038+046+053+063)",
     u"UMLAUFVERMÖGEN (038+046+053+063)"},
    {40, u"I.", 38, u"ZALIHE (AOP 039 do 045)",
     u"INVENTORIES (039 to 045)",
     u"VORRÄTE (039 bis 045)"},
    {41, u"1.", 39, u"Sirovine i materijal",
     u"Raw materials and consumables",
     u"Roh-, Hilfs- und Betriebsstoffe"},
    {42, u"2.", 40, u"Proizvodnja u tijeku",
     u"Work in progress",
     u"Unfertige Erzeugnisse"},
    {43, u"3.", 41, u"Gotovi proizvodi",
     u"Finished goods",
     u"Fertige Erzeugnisse"},
    {44, u"4.", 42, u"Trgovačka roba",
     u"Merchandise",
     u"Handelswaren"},
    {45, u"5.", 43, u"Predujmovi za zalihe",
     u"Advances for inventories",
     u"Geleistete Anzahlungen auf Vorräte"},
    {46, u"6.", 44, u"Dugotrajna imovina namijenjena prodaji",
     u"Long term assets held for sale",
     u"Zur Veräußerung gehaltenes Anlagevermögen"},
    {47, u"7.", 45, u"Biološka imovina",
     u"Biological assets",
     u"Biologische Vermögenswerte"},
    {48, u"II.", 46, u"POTRAŽIVANJA (AOP 047 do 052)",
     u"RECEIVABLES (047 to 052)",
     u"FORDERUNGEN (047 bis 052)"},
    {49, u"1.", 47, u"Potraživanja od poduzetnika unutar grupe",
     u"Receivables from undertakings within the group",
     u"Forderungen gegen Unternehmen innerhalb der Gruppe"},
    {50, u"2.", 48, u"Potraživanja od društava povezanih sudjelujućim interesom",
     u"Receivables from companies linked by virtue of participating interests",
     u"Forderungen gegen Unternehmen, mit denen ein Beteiligungsverhältnis besteht"},
    {51, u"3.", 49, u"Potraživanja od kupaca",
     u"Customer receivables",
     u"Forderungen aus Lieferungen und Leistungen"},
    {52, u"4.", 50, u"Potraživanja od zaposlenika i članova poduzetnika",
     u"Receivables from employees and members of the undertaking",
     u"Forderungen gegen Arbeitnehmer und Gesellschafter"},
    {53, u"5.", 51, u"Potraživanja od države i drugih institucija",
     u"Receivables from the state and other institutions",
     u"Forderungen gegen den Staat und andere Institutionen"},
    {54, u"6.", 52, u"Ostala potraživanja",
     u"Other receivables",
     u"Sonstige Forderungen"},
    {55, u"III.", 53, u"KRATKOTRAJNA FINANCIJSKA IMOVINA (AOP 054 do 062)",
     u"SHORT TERM FINANCIAL ASSETS (054 to 062)",
     u"KURZFRISTIGE FINANZIELLE VERMÖGENSWERTE (054 bis 062)"},
    {56, u"1.", 54, u"Ulaganja u udjele (dionice) poduzetnika unutar grupe",
     u"Investments in holdings (shares) of undertakings within the group",
     u"Anteile (Aktien) an Unternehmen innerhalb der Gruppe"},
    {57, u"2.", 55, u"Ulaganja u ostale vrijednosne papire poduzetnika unutar grupe",
     u"Investments in other securities of undertakings within the group",
     u"Sonstige Wertpapiere von Unternehmen innerhalb der Gruppe"},
    {58, u"3.", 56, u"Dani zajmovi, depoziti i slično poduzetnicima unutar grupe",
     u"Loans, deposits and similar to undertakings within the group",
     u"Ausleihungen, Einlagen und Ähnliches an Unternehmen innerhalb der Gruppe"},
    {59, u"4.", 57, u"Ulaganja u udjele (dionice) društava povezanih sudjelujućim interesom",
     u"Investments in holdings (shares) of companies linked by virtue of participating interests",
     u"Anteile (Aktien) an Unternehmen, mit denen ein Beteiligungsverhältnis besteht"},
    {60, u"5.", 58, u"Ulaganja u ostale vrijednosne papire društava povezanih sudjelujućim interesom",
     u"Investments in other securities of companies linked by virtue of participating interests",
     u"Sonstige Wertpapiere von Unternehmen, mit denen ein Beteiligungsverhältnis besteht"},
    {61, u"6.", 59, u"Dani zajmovi, depoziti i slično društvima povezanim sudjelujućim interesom",
     u"Loans, deposits and similar to companies linked by virtue of participating interests",
     u"Ausleihungen, Einlagen und Ähnliches an Unternehmen, mit denen ein Beteiligungsverhältnis besteht"},
    {62, u"7.", 60, u"Ulaganja u vrijednosne papire",
     u"Investments in securities",
     u"Wertpapiere"},
    {63, u"8.", 61, u"Dani zajmovi, depoziti i slično",
     u"Loans, deposits and similar",
     u"Ausleihungen, Einlagen und Ähnliches"},
    {64, u"9.", 62, u"Ostala financijska imovina",
     u"Other financial assets",
     u"Sonstige finanzielle Vermögenswerte"},
    {65, u"IV.", 63, u"NOVAC U BANCI I BLAGAJNI",
     u"CASH AT BANK AND IN HAND",
     u"KASSENBESTAND UND GUTHABEN BEI KREDITINSTITUTEN"},
    {66, u"D)", 64, u"PLAĆENI TROŠKOVI BUDUĆEG RAZDOBLJA I OBRAČUNATI PRIHODI",
     u"PREPAID EXPENSES AND ACCRUED INCOME",
     u"AKTIVE RECHNUNGSABGRENZUNGSPOSTEN"},
    {67, u"E)", 65, u"UKUPNO AKTIVA (AOP 001+002+037+064)",
     u"TOTAL ASSETS (001+002+037+064)",
     u"SUMME AKTIVA (001+002+037+064)"},
    {68, u"F)", 66, u"IZVANBILANCNI ZAPISI",
     u"OFF-BALANCE SHEET ITEMS",
     u"POSTEN UNTER DER BILANZ"},
    {69, u"", 0, u"PASIVA", u"LIABILITIES", u"PASSIVA"},
    {70, u"A)", 67, u"KAPITAL I REZERVE (AOP 068 do 070+076+077+084+087+090)",
     u"CAPITAL AND RESERVES (068 to 070+076+077+084+087+090)",
     u"EIGENKAPITAL UND RÜCKLAGEN (068 bis 070+076+077+084+087+090)"},
    {71, u"I.", 68, u"TEMELJNI (UPISANI) KAPITAL",
     u"SUBSCRIBED CAPITAL",
     u"GEZEICHNETES KAPITAL"},
    {72, u"II.", 69, u"KAPITALNE REZERVE",
     u"CAPITAL RESERVES",
     u"KAPITALRÜCKLAGEN"},
    {73, u"III.", 70, u"REZERVE IZ DOBITI (AOP 071+072-073+074+075)",
     u"RESERVES FROM PROFIT (071+072-073+074+075)",
     u"GEWINNRÜCKLAGEN (071+072-073+074+075)"},
    {74, u"1.", 71, u"Zakonske rezerve",
     u"Legal reserves",
     u"Gesetzliche Rücklagen"},
    {75, u"2.", 72, u"Rezerve za vlastite dionice",
     u"Reserves for own shares",
     u"Rücklagen für eigene Anteile"},
    {76, u"3.", 73, u"Vlastite dionice i udjeli (odbitna stavka)",
     u"Own shares and holdings (deductible item)",
     u"Eigene Aktien und Anteile (Abzugsposten)"},
    {77, u"4.", 74, u"Statutarne rezerve",
     u"Statutory reserves",
     u"Satzungsmäßige Rücklagen"},
    {78, u"5.", 75, u"Ostale rezerve",
     u"Other reserves",
     u"Andere Rücklagen"},
    {79, u"IV.", 76, u"REVALORIZACIJSKE REZERVE",
     u"REVALUATION RESERVES",
     u"NEUBEWERTUNGSRÜCKLAGEN"},
    {80, u"V.", 77, u"REZERVE FER VRIJEDNOSTI (AOP 078 do 083)",
     u"FAIR VALUE RESERVES (078 to 083)",
     u"RÜCKLAGEN AUS DER BEWERTUNG ZUM BEIZULEGENDEN ZEITWERT (078 bis 083)"},
    {81, u"1.", 78, u"Fer vrijednost financijske imovine raspoložive za prodaju",
     u"Fair value of financial assets available for sale",
     u"Beizulegender Zeitwert zur Veräußerung verfügbarer finanzieller Vermögenswerte"},
    {82, u"2.", 79, u"Učinkoviti dio zaštite novčanih tokova",
     u"Effective portion of cash flow hedges",
     u"Wirksamer Teil der Absicherung von Zahlungsströmen"},
    {83, u"3.", 80, u"Učinkoviti dio zaštite neto ulaganja u inozemstvu",
     u"Effective portion of hedges of a net investment in a foreign operation",
     u"Wirksamer Teil der Absicherung einer Nettoinvestition in einen ausländischen Geschäftsbetrieb"},
    {84, u"4.", 81, u"Ostale rezerve fer vrijednosti",
     u"Other fair value reserves",
     u"Sonstige Rücklagen aus der Bewertung zum beizulegenden Zeitwert"},
    {85, u"5.", 82, u"Tečajne razlike iz preračuna inozemnog poslovanja (konsolidacija)",
     u"Exchange differences on translation of foreign operations (consolidation)",
     u"Umrechnungsdifferenzen aus ausländischen Geschäftsbetrieben (Konsolidierung)"},
    {86, u"6.", 83, u"Tečajne razlike zbog preračuna u prezentacijsku valutu",
     u"Exchange differences on translation into the presentation currency",
     u"Umrechnungsdifferenzen aus der Umrechnung in die Darstellungswährung"},
    {87, u"VI.", 84, u"ZADRŽANA DOBIT ILI PRENESENI GUBITAK (AOP 085-086)",
     u"RETAINED PROFIT OR LOSS CARRIED FORWARD (085-086)",
     u"GEWINNVORTRAG ODER VERLUSTVORTRAG (085-086)"},
    {88, u"1.", 85, u"Zadržana dobit",
     u"Retained profit",
     u"Gewinnvortrag"},
    {89, u"2.", 86, u"Preneseni gubitak",
     u"Loss carried forward",
     u"Verlustvortrag"},
    {90, u"VII.", 87, u"DOBIT ILI GUBITAK POSLOVNE GODINE (AOP 088-089)",
     u"PROFIT OR LOSS FOR THE FINANCIAL YEAR (088-089)",
     u"JAHRESÜBERSCHUSS ODER JAHRESFEHLBETRAG (088-089)"},
    {91, u"1.", 88, u"Dobit poslovne godine",
     u"Profit for the financial year",
     u"Jahresüberschuss"},
    {92, u"2.", 89, u"Gubitak poslovne godine",
     u"Loss for the financial year",
     u"Jahresfehlbetrag"},
    {93, u"VIII.", 90, u"MANJINSKI (NEKONTROLIRAJUĆI) INTERES",
     u"MINORITY (NON-CONTROLLING) INTEREST",
     u"MINDERHEITSANTEILE (NICHT BEHERRSCHENDE ANTEILE)"},
    {94, u"B)", 91, u"REZERVIRANJA (AOP 092 do 097)",
     u"PROVISIONS (092 to 097)",
     u"RÜCKSTELLUNGEN (092 bis 097)"},
    {95, u"1.", 92, u"Rezerviranja za mirovine, otpremnine i slične obveze",
     u"Provisions for pensions, termination benefits and similar obligations",
     u"Rückstellungen für Pensionen, Abfindungen und ähnliche Verpflichtungen"},
    {96, u"2.", 93, u"Rezerviranja za porezne obveze",
     u"Provisions for tax liabilities",
     u"Steuerrückstellungen"},
    {97, u"3.", 94, u"Rezerviranja za započete sudske sporove",
     u"Provisions for pending legal proceedings",
     u"Rückstellungen für laufende Rechtsstreitigkeiten"},
    {98, u"4.", 95, u"Rezerviranja za troškove obnavljanja prirodnih bogatstava",
     u"Provisions for costs of renewing natural resources",
     u"Rückstellungen für Kosten der Erneuerung natürlicher Ressourcen"},
    {99, u"5.", 96, u"Rezerviranja za troškove u jamstvenim rokovima",
     u"Provisions for warranty obligations",
     u"Rückstellungen für Gewährleistungsverpflichtungen"},
    {100, u"6.", 97, u"Druga rezerviranja",
     u"Other provisions",
     u"Sonstige Rückstellungen"},
    {101, u"C)", 98, u"DUGOROČNE OBVEZE (AOP 099 do 109)",
     u"LONG TERM LIABILITIES (099 to 109)",
     u"LANGFRISTIGE VERBINDLICHKEITEN (099 bis 109)"},
    {102, u"1.", 99, u"Obveze prema poduzetnicima unutar grupe",
     u"Liabilities to undertakings within the group",
     u"Verbindlichkeiten gegenüber Unternehmen innerhalb der Gruppe"},
    {103, u"2.", 100, u"Obveze za zajmove, depozite i slično poduzetnika unutar grupe",
     u"Liabilities for loans, deposits and similar of undertakings within the group",
     u"Verbindlichkeiten aus Darlehen, Einlagen und Ähnlichem von Unternehmen innerhalb der Gruppe"},
    {104, u"3.", 101, u"Obveze prema društvima povezanim sudjelujućim interesom",
     u"Liabilities to companies linked by virtue of participating interests",
     u"Verbindlichkeiten gegenüber Unternehmen, mit denen ein Beteiligungsverhältnis besteht"},
    {105, u"4.", 102, u"Obveze za zajmove, depozite i slično društava povezanih sudjelujućim interesom",
     u"Liabilities for loans, deposits and similar of companies linked by virtue of participating interests",
     u"Verbindlichkeiten aus Darlehen, Einlagen und Ähnlichem von Unternehmen, mit denen ein Beteiligungsverhältnis besteht"},
    {106, u"5.", 103, u"Obveze za zajmove, depozite i slično",
     u"Liabilities for loans, deposits and similar",
     u"Verbindlichkeiten aus Darlehen, Einlagen und Ähnlichem"},
    {107, u"6.", 104, u"Obveze prema bankama i drugim financijskim institucijama",
     u"Liabilities to banks and other financial institutions",
     u"Verbindlichkeiten gegenüber Kreditinstituten und anderen Finanzinstitutionen"},
    {108, u"7.", 105, u"Obveze za predujmove",
     u"Liabilities for advance payments",
     u"Erhaltene Anzahlungen"},
    {109, u"8.", 106, u"Obveze prema dobavljačima",
     u"Trade payables",
     u"Verbindlichkeiten aus Lieferungen und Leistungen"},
    {110, u"9.", 107, u"Obveze po vrijednosnim papirima",
     u"Liabilities arising from securities",
     u"Verbindlichkeiten aus Wertpapieren"},
    {111, u"10.", 108, u"Ostale dugoročne obveze",
     u"Other long term liabilities",
     u"Sonstige langfristige Verbindlichkeiten"},
    {112, u"11.", 109, u"Odgođena porezna obveza",
     u"Deferred tax liability",
     u"Passive latente Steuern"},
    {113, u"D)", 110, u"KRATKOROČNE OBVEZE (AOP 111 do 124)",
     u"SHORT TERM LIABILITIES (111 to 124)",
     u"KURZFRISTIGE VERBINDLICHKEITEN (111 bis 124)"},
    {114, u"1.", 111, u"Obveze prema poduzetnicima unutar grupe",
     u"Liabilities to undertakings within the group",
     u"Verbindlichkeiten gegenüber Unternehmen innerhalb der Gruppe"},
    {115, u"2.", 112, u"Obveze za zajmove, depozite i slično poduzetnika unutar grupe",
     u"Liabilities for loans, deposits and similar of undertakings within the group",
     u"Verbindlichkeiten aus Darlehen, Einlagen und Ähnlichem von Unternehmen innerhalb der Gruppe"},
    {116, u"3.", 113, u"Obveze prema društvima povezanim sudjelujućim interesom",
     u"Liabilities to companies linked by virtue of participating interests",
     u"Verbindlichkeiten gegenüber Unternehmen, mit denen ein Beteiligungsverhältnis besteht"},
    {117, u"4.", 114, u"Obveze za zajmove, depozite i slično društava povezanih sudjelujućim interesom",
     u"Liabilities for loans, deposits and similar of companies linked by virtue of participating interests",
     u"Verbindlichkeiten aus Darlehen, Einlagen und Ähnlichem von Unternehmen, mit denen ein Beteiligungsverhältnis besteht"},
    {118, u"5.", 115, u"Obveze za zajmove, depozite i slično",
     u"Liabilities for loans, deposits and similar",
     u"Verbindlichkeiten aus Darlehen, Einlagen und Ähnlichem"},
    {119, u"6.", 116, u"Obveze prema bankama i drugim financijskim institucijama",
     u"Liabilities to banks and other financial institutions",
     u"Verbindlichkeiten gegenüber Kreditinstituten und anderen Finanzinstitutionen"},
    {120, u"7.", 117, u"Obveze za predujmove",
     u"Liabilities for advance payments",
     u"Erhaltene Anzahlungen"},
    {121, u"8.", 118, u"Obveze prema dobavljačima",
     u"Trade payables",
     u"Verbindlichkeiten aus Lieferungen und Leistungen"},
    {122, u"9.", 119, u"Obveze po vrijednosnim papirima",
     u"Liabilities arising from securities",
     u"Verbindlichkeiten aus Wertpapieren"},
    {123, u"10.", 120, u"Obveze prema zaposlenicima",
     u"Liabilities to employees",
     u"Verbindlichkeiten gegenüber Arbeitnehmern"},
    {124, u"11.", 121, u"Obveze za poreze, doprinose i slična davanja",
     u"Taxes, contributions and similar liabilities",
     u"Verbindlichkeiten aus Steuern, Beiträgen und ähnlichen Abgaben"},
    {125, u"12.", 122, u"Obveze s osnove udjela u rezultatu",
     u"Liabilities arising from the share in the result",
     u"Verbindlichkeiten aus Ergebnisbeteiligungen"},
    {126, u"13.", 123, u"Obveze po osnovi dugotrajne imovine namijenjene prodaji",
     u"Liabilities arising from long term assets held for sale",
     u"Verbindlichkeiten im Zusammenhang mit zur Veräußerung gehaltenem Anlagevermögen"},
    {127, u"14.", 124, u"Ostale kratkoročne obveze",
     u"Other short term liabilities",
     u"Sonstige kurzfristige Verbindlichkeiten"},
    {128, u"E)", 125, u"ODGOĐENO PLAĆANJE TROŠKOVA I PRIHOD BUDUĆEG RAZDOBLJA",
     u"ACCRUED EXPENSES AND DEFERRED INCOME",
     u"PASSIVE RECHNUNGSABGRENZUNGSPOSTEN"},
    {129, u"F)", 126, u"UKUPNO PASIVA (AOP 067+091+098+110+125)",
     u"TOTAL LIABILITIES (067+091+098+110+125)",
     u"SUMME – PASSIVA (067+091+098+110+125)"},
    {130, u"G)", 127, u"IZVANBILANČNI ZAPISI",
     u"OFF-BALANCE SHEET ITEMS",
     u"POSTEN UNTER DER BILANZ"},
};

// Sums whose parts are entered rows, given as grid rows and not as AOP numbers. On the assets side
// the grid row is AOP + 2, on the liabilities side AOP + 3, because the PASIVA title takes row 69
// without an AOP: "AOP 004 do 009" becomes rows 6 to 11, and "AOP 078 do 083" rows 81 to 86. An
// entry with a deductible part also lists its rows with signs, so row 73 is 74 + 75 - 76 + 77 +
// 78. The ranges do not overlap and hold no other sum, so an entered row belongs to one section at
// most.
constexpr Zbroj kSekcije[] = {
    {5, Zapis::Tekst, 6, 11},
    {12, Zapis::Tekst, 13, 21},
    {22, Zapis::Tekst, 23, 32},
    {33, Zapis::Tekst, 34, 37},
    {40, Zapis::Tekst, 41, 47},
    {48, Zapis::Tekst, 49, 54},
    {55, Zapis::Tekst, 56, 64},
    {73, Zapis::Vrijednost, 74, 78, {74, 75, -76, 77, 78}},
    {80, Zapis::Tekst, 81, 86},
    {87, Zapis::Vrijednost, 88, 89, {88, -89}},
    {90, Zapis::Vrijednost, 91, 92, {91, -92}},
    {94, Zapis::Tekst, 95, 100},
    {101, Zapis::Tekst, 102, 112},
    {113, Zapis::Tekst, 114, 127},
};

// Sums over rows scattered through the sheet, so the parts are listed and the range stays 0, 0.
// The order matters: row 67 adds rows 4 and 39, and row 129 adds row 70, so those three stand
// before the totals that use them. By AOP, 001+002+037+064 becomes rows 3, 4, 39 and 66. Rows 68
// and 130, the off-balance sheet items, are in no sum of either table.
constexpr Zbroj kUkupno[] = {
    {4, Zapis::Vrijednost, 0, 0, {5, 12, 22, 33, 38}},
    {39, Zapis::Vrijednost, 0, 0, {40, 48, 55, 65}},
    {67, Zapis::Vrijednost, 0, 0, {3, 4, 39, 66}},
    {70, Zapis::Vrijednost, 0, 0, {71, 72, 73, 79, 80, 87, 90, 93}},
    {129, Zapis::Vrijednost, 0, 0, {70, 94, 101, 113, 128}},
};
// clang-format on

constexpr std::array kSirine = {30, 30, 250, 60, 60, 120, 120};
// Beige marks what the user does not type: the label columns, the two heading rows, the side
// titles and the amounts of calculated rows.
constexpr Rgb kBez{236, 233, 216};
// Text colour of calculated amounts, which sets them apart from the entered ones.
constexpr Rgb kSiva{131, 131, 131};
// Two pairs for the grand totals of the two sides: white on navy when they agree, red on yellow
// when they differ.
constexpr Rgb kCrvena{255, 0, 0}, kZuta{255, 255, 0}, kBijela{255, 255, 255}, kMornarska{0, 0, 128};

// Exact comparison of the whole text, case and spaces included: "I." matches neither "II." nor "I.
// ". The row labels in the table above must therefore stay spelled just as the lists in crtaj have
// them.
bool medu(const QString& t, std::initializer_list<const char16_t*> oznake) {
    return std::any_of(oznake.begin(), oznake.end(),
                       [&](const char16_t* o) { return t == QStringView(o); });
}

// Tells the title rows of the two sides, 2 and 69, in any of the three languages. Five words are
// enough for six titles because Croatian and German share "AKTIVA". A title reworded in the row
// table has to be changed here too, or its row loses the beige fill.
bool jeBocniNaslov(const QString& t) {
    return medu(t, {u"AKTIVA", u"PASIVA", u"ASSETS", u"LIABILITIES", u"PASSIVA"});
}

// The drawing of a cell by the text of its row's column 0, so that every
// language draws alike; rows 67 and 129 show the balance check.
void crtaj(const SheetGrid& s, int col, int row, CellFormat& f) {
    // The label is read from column 0 whatever column is being drawn, so that all cells of a row
    // get the same decision.
    const QString t = s.grid().cell(0, row);
    // Rows 0 to 4 are bold by their number: the two heading rows, the assets title and the first
    // two main items. Further down the capital letter labels decide, so row 39 with "C)" is bold
    // and row 40 with "I." is not.
    if (row <= 4 || medu(t, {u"A)", u"B)", u"C)", u"D)", u"E)", u"F)", u"G)"})) f.bold = true;
    if (jeBocniNaslov(t)) {
        f.background = kBez;
        f.bold = true;
    }
    // Past this point only the two amount columns are coloured; the label, AOP and note columns
    // are finished with the bold and title settings above.
    if (col != bil::Prethodna && col != bil::Tekuca) return;
    // Picks the calculated rows of the assets by label: 4, 5, 12, 22, 33, 39, 40, 48, 55 and 67.
    // Rows 3, 38, 66 and 68 are entered, and so "A)", "V.", "D)" and "F)" are missing from the
    // list. The label alone cannot tell row 33 from row 65, as both carry "IV."; row 33 is a sum
    // and row 65, the cash, is entered, hence the test by number.
    const bool aktiva = row > 2 && row < 69 && row != 65 &&
                        medu(t, {u"B)", u"C)", u"E)", u"G)", u"I.", u"II.", u"III.", u"IV.", u"VI.",
                                 u"VII.", u"VIII.", u"IX.", u"X."});
    // The liabilities need a list of their own because the same labels mean other things there:
    // "A)" in row 70 is a sum while "A)" in row 3 is entered, and "II." in row 72 is entered while
    // "II." in row 12 is a sum. The list gives rows 70, 73, 80, 87, 90, 94, 101 and 113. Row 129,
    // labelled "F)", is left out, as the balance check below colours it.
    const bool pasiva =
        row >= 70 && medu(t, {u"A)", u"B)", u"C)", u"D)", u"III.", u"V.", u"VI.", u"VII."});
    if (aktiva || pasiva) {
        f.background = kBez;
        f.foreground = kSiva;
    }
    // Must come after the colouring of calculated rows: row 67 carries "E)" and has just been
    // given grey on beige, which is replaced here. The comparison is made anew from the cells at
    // each drawing and for the drawn column alone, so the previous year can show agreement while
    // the current year shows a difference.
    if (row == bil::UkupnoAktiva || row == bil::UkupnoPasiva) {
        const bool jednako = bilancaUskladena(s, col);
        f.background = jednako ? kMornarska : kZuta;
        f.foreground = jednako ? kBijela : kCrvena;
    }
}

}  // namespace

// The rows come in grid order without gaps, from row 2 to row 130, so the entry at index i
// describes row i + 2. The span refers to a constant table that lasts as long as the program, and
// the caller owns nothing.
std::span<const RedIzvjestaja> redoviBil() {
    return kRedovi;
}
// Sums that are to be calculated before those of ukupnoBil, which add up their results.
std::span<const Zbroj> sekcijeBil() {
    return kSekcije;
}
// Grand totals in the order of calculation; a caller that goes through them must keep that order,
// since later entries read the results of earlier ones.
std::span<const Zbroj> ukupnoBil() {
    return kUkupno;
}
// True for a row that receives a sum, not for one that is merely part of it: 5 and 4 give true, 6
// gives false. Rows 38 and 65 give false as well, although their Roman numerals look like section
// headings, because their amounts are entered. The title rows 2 and 69 are in neither table and
// give false.
bool jeZbrojniRedBil(int red) {
    const auto ima = [red](std::span<const Zbroj> z) {
        return std::any_of(z.begin(), z.end(), [red](const Zbroj& x) { return x.red == red; });
    };
    return ima(kSekcije) || ima(kUkupno);
}

// Sets up the grid apart from the column headings of row 0, which depend on the language and are
// written by bil_popuni_jezikom. Widths, cells and spans are changed between beginUpdate and
// endUpdate; a return added between the two would leave the update open.
void bil_popuni(SheetGrid& s) {
    Grid& g = s.grid();
    g.beginUpdate();
    // kSirine has seven widths, for columns 0 to 6, so bil::Stupaca must not grow past seven
    // without a new width there.
    for (int c = 0; c < bil::Stupaca; ++c) g.setColWidth(c, kSirine[c]);
    g.setCell(0, 1, QStringLiteral("1"));
    // Numbers the columns as the reader sees them. Columns 0 to 2 are joined under the "1", so
    // grid column 3 is the second and gets "2", and so on to column 6 with "5".
    for (int c = 3; c <= 6; ++c) g.setCell(c, 1, QString::number(c - 1));
    // Spans left by an earlier filling are dropped first, so that the ones set below are the only
    // ones in force.
    s.clearSpans();
    s.setSpan(0, 0, 3);
    s.setSpan(0, 1, 3);
    rasporedi(s, kRedovi, bil::Stupci);
    s.setSpan(0, 2, 4);  // the assets title reaches over the AOP column
    g.endUpdate();

    // The rules go from wide to narrow: first whole blocks of columns, then the single rows that
    // are exceptions to them. The exceptions cover cells that the wide rules have already set, so
    // they have to stay behind them in the list.
    const int zadnji = bil::Redaka - 1;
    std::vector<CellRule> pravila;
    pravila.push_back({.range = CellRange::rows(0, zadnji, 0, 3), .background = kBez});
    pravila.push_back(
        {.range = CellRange::rows(0, 1), .background = kBez, .align = CellAlign::Center});
    // Columns 3 and 4, the AOP number and the note number, are centred, and the amounts in columns
    // 5 and 6 go to the right. Both rules start at row 2 because the two heading rows are centred
    // throughout.
    pravila.push_back({.range = CellRange::rows(2, zadnji, 3, 4), .align = CellAlign::Center});
    pravila.push_back({.range = CellRange::rows(2, zadnji, 5, 6), .align = CellAlign::Right});
    // Opens the note number and the two amounts for typing, columns 4 to 6. The labels and AOP
    // numbers in columns 0 to 3 get no such rule. Starting at row 3 leaves out the headings and
    // the assets title.
    pravila.push_back({.range = CellRange::rows(3, zadnji, 4, 6), .canEdit = true});
    pravila.push_back({.range = CellRange::rows(3, zadnji, 5, 6),
                       .editor = CellEditor::Float,
                       .displayFormat = QStringLiteral("%.2n")});
    // The title of the liabilities stands in the middle of the editable block, so the two rules
    // above reach it; this one takes back both the editing and the number format. The assets title
    // in row 2 needs no exception, as those rules begin below it.
    pravila.push_back(
        {.range = CellRange::rows(69, 69), .canEdit = false, .displayFormat = QString()});
    // Calculated amounts are closed for typing, since the next calculation would write over them.
    // Only columns 5 and 6 are closed, so a note number can still be entered beside a sum. A row
    // added to kSekcije or kUkupno is closed by these loops without further work.
    for (const Zbroj& z : kSekcije)
        pravila.push_back({.range = CellRange::rows(z.red, z.red, 5, 6), .canEdit = false});
    for (const Zbroj& z : kUkupno)
        pravila.push_back({.range = CellRange::rows(z.red, z.red, 5, 6), .canEdit = false});
    s.setRules(std::move(pravila));
    // The handler keeps a reference to this very grid and reads its cells at each drawing, so it
    // is valid only as long as the object lives at the same place.
    s.setOnFormat([&s](int col, int row, CellFormat& f) { crtaj(s, col, row, f); });
}

// Writes the headings and the row names in the chosen language. It can be called again to change
// the language without a new bil_popuni, as it sets no widths, rules or handler. The drawing needs
// no change either, because the labels such as "A)" and "I." are the same in all three languages
// and the side titles are recognised in each.
void bil_popuni_jezikom(SheetGrid& s, int jezik) {
    Grid& g = s.grid();
    const char16_t* const naslovi[3][5] = {
        {u"NAZIV POZICIJE", u"AOP oznaka", u"Rbr. bilješke", u"Prethodne godine", u"Tekuće godine"},
        {u"POSITION", u"EDP", u"Notes", u"Previous year", u"Current year"},
        {u"Bezeichnung", u"EDV Bez.", u"Nr. Erläuter.", u"Vorjahr (Netto)",
         u"Laufendes Jahr (Netto)"}};
    // Any value other than English or German gives the Croatian headings. The value itself goes on
    // unchanged to upisiNazive for the row names.
    const int j = jezik == Engleski ? 1 : jezik == Njemacki ? 2 : 0;
    g.beginUpdate();
    g.setCell(0, 0, QString::fromUtf16(naslovi[j][0]));
    // Heading 0 stands over the joined columns 0 to 2, so the rest are shifted by two: column 3
    // takes heading 1 and column 6 heading 4.
    for (int c = 3; c <= 6; ++c) g.setCell(c, 0, QString::fromUtf16(naslovi[j][c - 2]));
    upisiNazive(s, kRedovi, bil::Stupci, jezik);
    g.endUpdate();
}

void bil_popuni_hrvatski(SheetGrid& s) {
    bil_popuni_jezikom(s, Hrvatski);
}
void bil_popuni_engleski(SheetGrid& s) {
    bil_popuni_jezikom(s, Engleski);
}
void bil_popuni_njemacki(SheetGrid& s) {
    bil_popuni_jezikom(s, Njemacki);
}

// Recalculates one amount column. All checks come before the first calculation, and since their
// results are not used here, a check can stop the work only by throwing; in that case no sum of
// the column has been changed. Sections must precede the totals: with 100.00 in row 6 and 50.00 in
// row 7, row 5 becomes 150.00, and only then can row 4 take it up and pass it on to row 67. In the
// opposite order the totals would add the sections' old amounts.
void IzracunStupcaBil(SheetGrid& s, int stupac) {
    provjeri(s, stupac, kSekcije);
    provjeri(s, stupac, kUkupno);
    izracunaj(s, stupac, kSekcije);
    izracunaj(s, stupac, kUkupno);
}

// Checks both columns before either is calculated, so that a check that throws for the current
// year does not leave the previous year already recalculated. IzracunStupcaBil repeats the checks
// for its own column, as it can also be called by itself.
void Zbrojevi_bil(SheetGrid& s) {
    for (int c : {bil::Prethodna, bil::Tekuca}) {
        provjeri(s, c, kSekcije);
        provjeri(s, c, kUkupno);
    }
    IzracunStupcaBil(s, bil::Prethodna);
    IzracunStupcaBil(s, bil::Tekuca);
}

// Called for one cell, it recalculates the one section the row belongs to and then all the grand
// totals. A change in row 34 leads to row 33, from there to row 4 and on to row 67. Changes
// outside the two amount columns, such as a note number, touch no sum and return at once.
void sg_bilCellValidate(SheetGrid& s, int stupac, int red) {
    if (stupac != bil::Prethodna && stupac != bil::Tekuca) return;
    // Null for a row outside every section's range. Rows 3, 38, 65, 66, 71 and 128, for instance,
    // go straight into a grand total, so for them only the totals below are checked and
    // calculated.
    const Zbroj* z = zbrojRaspona(kSekcije, red);
    if (z) provjeri(s, stupac, *z);
    // The totals are checked before the section is written, so a check that throws here leaves the
    // section's sum as it was too.
    provjeri(s, stupac, kUkupno);
    if (z) izracunaj(s, stupac, *z);
    // The whole list is calculated and not just the edited side; the other side's parts have not
    // changed, so its totals come out the same.
    izracunaj(s, stupac, kUkupno);
}

// Compares the totals of assets and liabilities in one column, with no tolerance: 2000.00 against
// 1999.99 is a difference. It reads the totals as they stand in the cells and does not calculate
// them, so after an edit the sums have to be renewed first.
bool bilancaUskladena(const SheetGrid& s, int stupac) {
    const auto a = centi(s.grid(), stupac, bil::UkupnoAktiva);
    const auto p = centi(s.grid(), stupac, bil::UkupnoPasiva);
    if (a && p) return *a == *p;
    // Reached when at least one of the totals gives no amount; then the texts themselves are
    // compared. Two empty cells count as agreeing, so an unfilled sheet does not show the warning
    // colours.
    return s.grid().cell(stupac, bil::UkupnoAktiva) == s.grid().cell(stupac, bil::UkupnoPasiva);
}

}  // namespace veltrano::gfi
