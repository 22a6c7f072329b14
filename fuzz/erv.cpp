// The working-time records over any bytes: the input, cut at its 0x1E bytes,
// is the companies file, company 101's workers file, its automatic-fill
// settings and its record of March 2024 (a part missing leaves its file
// missing). The company is chosen and the month opened for all workers as the
// user does (or refused with a message); what opened is summed, saved as the
// window saves it and opens again. The records' folder is one of the target's
// own.
#include "forms/books/erv/erv.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>

#include "common/paths.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/controls/calendar.h"
#include "spremi_otvori.h"

namespace {

using namespace veltrano;
using namespace veltrano::erv;

const QString kDrustvo = QStringLiteral("101");
constexpr int kGodina = 2024, kMjesec = 3;

struct Prozor {
    ControlRegistry k;
    ObrazacErv m{k};
    Prozor() {
        m.postaviPitanje([](const QString&) { return true; });
        m.oznaci(m.cvorDrustva(kDrustvo));
        if (m.drustvo() != kDrustvo) return;
        m.oznaci(m.cvorSvi());
        m.kal_od().setDay(QDate(kGodina, kMjesec, 2));
        m.bt_filtrirajClick();
    }
};

[[noreturn]] void greska(const QString& sto) {
    std::fprintf(stderr, "%s\n", qPrintable(sto));
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::vlastiteMape();
    fuzz::aplikacija();
    Clock::setNowSource([] { return QDateTime(QDate(kGodina, kMjesec, 20), QTime(10, 0)); });
    QDir(paths::MapaErv()).removeRecursively();
    ErvMapa();
    GodinaMapa(kGodina);
    const QList<QByteArray> dijelovi =
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).split('\x1e');
    const QString putevi[] = {PutDatoteke(Drustva, {}), PutDatoteke(Radnici, kDrustvo),
                              PutDatoteke(Auto, kDrustvo),
                              PutDatoteke(Evidencija, kDrustvo, kGodina, kMjesec)};
    for (qsizetype i = 0; i < dijelovi.size() && i < 4; ++i)
        fuzz::zapisiUlaz(putevi[i], reinterpret_cast<const std::uint8_t*>(dijelovi[i].constData()),
                         static_cast<std::size_t>(dijelovi[i].size()));

    {
        Prozor p;
        if (!p.m.otvorena()) return 0;
        p.m.ZbrojiEvidenciju();
        try {
            if (!p.m.bt_spremiClick()) greska(p.m.poruke().join(u'\n'));
            p.m.RadniciSpremi();
            p.m.AutoSpremi();
            p.m.bt_spremi_0Click();
        } catch (const Error& e) {
            greska(e.message());
        }
        p.m.bt_ukupnoClick();
    }
    Prozor opet;
    if (!opet.m.otvorena())
        greska(QStringLiteral("the saved records did not open: ") + opet.m.poruke().join(u'\n'));
    return 0;
}
