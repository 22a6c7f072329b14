/*
 * Runs the checks and conversions of tax numbers, accounts, addresses and phone numbers over
 * tables of good and bad input, printing the entry that fails. The IBAN test closes a circle: an
 * IBAN built from an account is turned back into digits by ibanZnamenke and divided by Mod97,
 * which a later test checks on known remainders. The tests share no state, so their order does not
 * matter.
 */
#include "common/identifikatori.h"

#include <gtest/gtest.h>

#include "platform/base/error.h"

using namespace veltrano;

namespace {

QString s(const char* tekst) {
    return QString::fromUtf8(tekst);
}

// An IBAN's digits as the check reads them: the first four characters moved
// to the end, letters as 10 to 35.
QString ibanZnamenke(const QString& iban) {
    QString z;
    for (const QChar c : QString(iban.mid(4) + iban.left(4))) {
        // H gives 72 - 65 + 10 = 17 and R gives 27, so HR12 ends the string as 172712. This works
        // for capital letters only: a small h would give 49.
        z += c.isLetter() ? QString::number(c.unicode() - u'A' + 10) : QString(c);
    }
    return z;
}

}  // namespace

TEST(Identifikatori, OibControlDigit) {
    // The first ends with a running value of 1, so its control digit is 0.
    for (const char* oib : {"69435151530", "51454752770", "33392005961", "94580730215",
                            "57368193033", "64262129972"}) {
        EXPECT_TRUE(OibIspravan(s(oib))) << oib;
        // Every single changed digit is caught.
        for (int i = 0; i < 11; ++i) {
            for (char d = '0'; d <= '9'; ++d) {
                QString promijenjen = s(oib);
                // Putting back the digit already there would leave the number valid, so that case
                // is skipped.
                if (promijenjen[i] == QChar(d)) continue;
                promijenjen[i] = QChar(d);
                EXPECT_FALSE(OibIspravan(promijenjen)) << promijenjen.toStdString();
            }
        }
    }
    // The entries with a letter, a space or a minus sign are all 11 characters long, so the length
    // alone cannot refuse them; each character has to be a digit.
    for (const char* los : {"6943515153", "694351515300", "6943515153A", "69435 51530",
                            "A9435151530", "", "-6943515153"}) {
        EXPECT_FALSE(OibIspravan(s(los))) << los;
    }
}

TEST(Identifikatori, IbanFromAnAccount) {
    // An account is 7 bank digits and 10 account digits, with or without a hyphen between them.
    // For the first entry, the 17 digits followed by 172700 (HR and two zeros) leave 86 when
    // divided by 97, and 98 - 86 = 12 gives HR12. Several of the unchanged entries have 17 or 18
    // characters, the lengths of the two good forms, so the place of the hyphen and the digits
    // must be checked as well.
    const struct {
        const char* racun;
        const char* iban;
    } slucajevi[] = {
        {"1001005-1863000160", "HR1210010051863000160"},
        {"10010051863000160", "HR1210010051863000160"},
        {"2360000-1101234567", "HR6023600001101234567"},
        {"24020061100000001", "HR4924020061100000001"},
        // Anything else comes back as it is.
        {"HR1210010051863000160", "HR1210010051863000160"},
        {"100100518630001600", "100100518630001600"},
        {"1001005-186300016", "1001005-186300016"},
        {"100100A1863000160", "100100A1863000160"},
        {"1001005-186300016A", "1001005-186300016A"},
        {"", ""},
    };
    for (const auto& c : slucajevi) EXPECT_EQ(RacunUIban(s(c.racun)), s(c.iban)) << c.racun;

    // The check digits pass the MOD 97-10 test, and a changed digit fails it.
    const QString iban = RacunUIban(s("2484008-1105678901"));
    EXPECT_EQ(Mod97(ibanZnamenke(iban), s("97")), s("1"));
    QString krivo = iban;
    // Index 10 is the last bank digit, after HR, two check digits and six others. Turning 9 into 0
    // keeps the character a digit. The number changes by less than ten times a power of ten, which
    // the prime 97 cannot divide, so the remainder has to change.
    krivo[10] = krivo[10] == u'9' ? u'0' : QChar(krivo[10].unicode() + 1);
    EXPECT_NE(Mod97(ibanZnamenke(krivo), s("97")), s("1"));
    QString kriveKontrolne = iban;
    // Index 3 is the second check digit, which moves to the very end of the divided number.
    kriveKontrolne[3] = kriveKontrolne[3] == u'9' ? u'0' : QChar(kriveKontrolne[3].unicode() + 1);
    EXPECT_NE(Mod97(ibanZnamenke(kriveKontrolne), s("97")), s("1"));
}

TEST(Identifikatori, IbanCheck) {
    for (const char* dobar :
         {"HR1210010051863000160", "HR6023600001101234567", "HR4924020061100000001"})
        EXPECT_TRUE(IbanIspravan(s(dobar))) << dobar;
    // In order: a wrong check digit, a changed last digit, small letters, a foreign country code,
    // one digit too few, one too many, a space, and a plain account that has not been converted.
    for (const char* los :
         {"HR1310010051863000160", "HR1210010051863000161", "hr1210010051863000160",
          "DE1210010051863000160", "HR121001005186300016", "HR12100100518630001600",
          "HR12 10010051863000160", "1001005-1863000160", ""})
        EXPECT_FALSE(IbanIspravan(s(los))) << los;
}

// The numbers are text because 23 digits do not fit a 64-bit integer. The divisor is an argument
// as well, so despite its name Mod97 also divides by 7: 1000 = 142 * 7 + 6.
TEST(Identifikatori, LongDivision) {
    EXPECT_EQ(Mod97(s("12345678901234567890123"), s("97")), s("19"));
    EXPECT_EQ(Mod97(s("99999999999999999999999"), s("97")), s("55"));
    EXPECT_EQ(Mod97(s("00000000000000000000097"), s("97")), s("0"));
    EXPECT_EQ(Mod97(s("12"), s("97")), s("12"));
    EXPECT_EQ(Mod97(s("1000"), s("7")), s("6"));
    // Mod97Dio gives the shortest leading part whose value reaches the divisor: for 12345 that is
    // 123, since 12 is below 97. An equal value counts as reached, while 0000012 never gets past
    // 12.
    EXPECT_EQ(Mod97Dio(s("0000012"), s("97")), s(""));
    EXPECT_EQ(Mod97Dio(s("12345"), s("97")), s("123"));
    EXPECT_EQ(Mod97Dio(s("97"), s("97")), s("97"));
    // A character that is no digit, in either argument, and a zero divisor throw instead of
    // returning some remainder.
    EXPECT_THROW(Mod97(s("12a"), s("97")), Error);
    EXPECT_THROW(Mod97(s("12"), s("0")), Error);
    EXPECT_THROW(Mod97Dio(s("12"), s("x")), Error);
}

TEST(Identifikatori, VatNumbersOfTheMemberStates) {
    // Most rows test only the shape that a country code calls for, so made-up digits such as
    // 123456789 can pass. HR goes further: 33392005962 has the right length but fails on its
    // control digit. Greece is known as EL and not GR, codes must be in capitals, and an unknown
    // or empty code refuses any number.
    const struct {
        const char* drzava;
        const char* broj;
        bool ispravan;
    } slucajevi[] = {
        {"AT", "U12345678", true},
        {"AT", "123456789", false},
        {"AT", "U1234567", false},
        {"BE", "0428759497", true},
        {"BE", "042875949", false},
        {"PL", "8567346215", true},
        {"SK", "2022749619", true},
        {"BG", "175074752", true},
        {"BG", "1750747521", true},
        {"BG", "17507475", false},
        {"CY", "10259033P", true},
        {"CY", "102590331", false},
        {"CZ", "25123891", true},
        {"CZ", "2512389101", true},
        {"CZ", "2512389", false},
        {"DE", "136695976", true},
        {"DE", "13669597", false},
        {"DE", "13669597X", false},
        {"EE", "100594102", true},
        {"EL", "094259216", true},
        {"GR", "094259216", false},
        {"PT", "501964843", true},
        {"DK", "13585628", true},
        {"FI", "20774740", true},
        {"HU", "12892312", true},
        {"LU", "15027442", true},
        {"MT", "11679112", true},
        {"SI", "50223054", true},
        {"SI", "5022305", false},
        {"ES", "B64717838", true},
        {"ES", "12345678Z", true},
        {"ES", "X1234567L", true},
        {"ES", "123456789", false},
        {"ES", "B6471783", false},
        {"FR", "23334175221", true},
        {"FR", "AB123456789", true},
        {"FR", "OA123456789", false},
        {"FR", "1I123456789", false},
        {"FR", "AB12345678", false},
        {"IE", "6433435F", true},
        {"IE", "6X33435F", true},
        {"IE", "64334351", false},
        {"IE", "1234567WA", true},
        {"IE", "1234567TW", true},
        {"IE", "123456789", false},
        {"IT", "00743110157", true},
        {"LV", "40003521600", true},
        {"IT", "0074311015", false},
        {"LT", "119511515", true},
        {"LT", "123456789012", true},
        {"LT", "1234567890", false},
        {"NL", "123456789B01", true},
        {"NL", "123456789A01", false},
        {"NL", "004495445B0", false},
        {"RO", "18547290", true},
        {"RO", "12", true},
        {"RO", "1", false},
        {"RO", "12345678901", false},
        {"SE", "123456789701", true},
        {"SE", "12345678970", false},
        {"HR", "33392005961", true},
        {"HR", "33392005962", false},
        {"HR", "3339200596", false},
        {"GB", "123456789", true},
        {"GB", "123456789012", true},
        {"GB", "GD123", true},
        {"GB", "HA123", true},
        {"GB", "GX123", false},
        {"GB", "1234567890", false},
        {"XX", "123456789", false},
        {"de", "136695976", false},
        {"", "136695976", false},
    };
    for (const auto& c : slucajevi) {
        EXPECT_EQ(PdvIdIspravan(s(c.drzava), s(c.broj)), c.ispravan) << c.drzava << " " << c.broj;
    }
}

TEST(Identifikatori, MemberStates) {
    for (const char* d : {"AT", "DE", "EL", "GB", "SE", "ES"}) EXPECT_TRUE(JeEuDrzava(s(d))) << d;
    // HR is refused here although PdvIdIspravan accepts its numbers. The code must match whole:
    // text with angle brackets around or between codes does not pass.
    for (const char* d : {"de", "HR", "GR", "", "XX", "AT><BE", "<AT>"}) {
        EXPECT_FALSE(JeEuDrzava(s(d))) << d;
    }
}

TEST(Identifikatori, EmailAddresses) {
    for (const char* e : {"ana@firma.hr", "a.b-c_d%e+f@mail.firma-x.hr", "ivo@firma.info",
                          "IVO@FIRMA.HR", "ivo@firma.email", "ured@obrt.online"}) {
        EXPECT_TRUE(EmailIspravan(s(e))) << e;
    }
    // The last part of the domain needs at least two characters, all letters. The entry ending in
    // a newline matters because $ in a regular expression also matches just before a final
    // newline.
    for (const char* e : {"ana.firma.hr", "ana @firma.hr", "ana@firma", "ana@firma.h",
                          "ana@firma.hr\n", "", "ana@@firma.hr", "ana@firma.h1", " ana@firma.hr"}) {
        EXPECT_FALSE(EmailIspravan(s(e))) << e;
    }
}

TEST(Identifikatori, TelephoneNumbersForXml) {
    // Only digits count, and one leading zero gives way to +385: 01/234-5678 becomes 012345678,
    // then 12345678. A leading 385 is not doubled. With 00385 just the first zero goes, so the
    // rest stays behind the added prefix.
    const struct {
        const char* ulaz;
        const char* xml;
    } slucajevi[] = {
        {"01/234-5678", "+38512345678"},
        {"1 234 5678", "+38512345678"},
        {"+385 (1) 234 5678", "+38512345678"},
        {"091 123 4567", "+385911234567"},
        {"", "+385"},
        {"00385 1 2345678", "+385038512345678"},
        {"tel. 01 2345 678", "+38512345678"},
    };
    for (const auto& c : slucajevi) EXPECT_EQ(TelefonZaXml(s(c.ulaz)), s(c.xml)) << c.ulaz;

    // After +385 come 5 to 10 digits, the first of them not 0.
    EXPECT_TRUE(TelefonIspravan(s("+38512345678")));
    EXPECT_TRUE(TelefonIspravan(s("+38512345")));
    EXPECT_TRUE(TelefonIspravan(s("+3851234567890")));
    EXPECT_FALSE(TelefonIspravan(s("+3851234")));
    EXPECT_FALSE(TelefonIspravan(s("+38512345678901")));
    EXPECT_FALSE(TelefonIspravan(s("+385012345678")));
    EXPECT_FALSE(TelefonIspravan(s("")));
}

TEST(Identifikatori, NameLength) {
    EXPECT_FALSE(DuljinaNazivaIspravna(s("A")));
    // Length is counted in characters, from 2 to 128; these two letters take four bytes in UTF-8.
    EXPECT_TRUE(DuljinaNazivaIspravna(s("Čć")));
    EXPECT_TRUE(DuljinaNazivaIspravna(QString(128, u'x')));
    EXPECT_FALSE(DuljinaNazivaIspravna(QString(129, u'x')));
}
