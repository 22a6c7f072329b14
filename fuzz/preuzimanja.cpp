// The two lists the program downloads, over any bytes as the server's answer
// (a server on this computer; the first byte chooses). Even: the tax
// administration's page of surtax rates: the update keeps the list the user
// had and says why, or writes a list that loads whole with a row of each rate
// the page gives. Odd: the year's holiday list of the download server: kept
// only when it is such a list, and then every holiday of a month is a day of
// that month; nothing else is left behind.
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/tablice/prirezi_pu.h"
#include "common/tablice/tablice.h"
#include "common/usluge.h"
#include "common/verzija.h"
#include "forms/books/erv/erv_podaci.h"
#include "forms/books/erv/erv_praznici.h"
#include "local_http_server.h"
#include "platform/base/error.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_datoteka.h"
#include "platform/text/text.h"
#include "spremi_otvori.h"

namespace {

using namespace veltrano;

[[noreturn]] void greska(const QString& sto) {
    std::fprintf(stderr, "%s\n", qPrintable(sto));
    std::abort();
}

void prirezi(const LocalHttpServer& server, const QByteArray& stranica) {
    postavkeUsluga().adresaPoreznaUprava = QString::fromStdString(server.url("/"));
    QFile::remove(PutPrireziStope());
    Tablice tablice;
    const IshodAzuriranja ishod = tablice.PrireziStopeAzuriranje();
    const std::vector<RedPrirezaPU> stope = PrireziStopeIzStranice(stranica);
    if (ishod.uspjelo != !stope.empty())
        greska(QStringLiteral("%1 rates read, the update says: %2")
                   .arg(stope.size())
                   .arg(ishod.poruka));
    if (!ishod.uspjelo) {
        if (ishod.poruka.isEmpty()) greska(QStringLiteral("a failed update without a message"));
        if (QFileInfo::exists(PutPrireziStope())) greska(QStringLiteral("a failed update wrote"));
        return;
    }
    Grid popis(1, 1);
    try {
        GridDatoteka::requireWhole(PutPrireziStope(), GridDatoteka::load(popis, PutPrireziStope()));
    } catch (const Error& e) {
        greska(e.message());
    }
    if (popis.rowCount() != static_cast<int>(stope.size()))
        greska(
            QStringLiteral("%1 rates read, %2 rows saved").arg(stope.size()).arg(popis.rowCount()));
    for (int r = 0; r < popis.rowCount(); ++r)
        if (popis.cell(0, r) != stope[r].naziv || popis.cell(1, r) != stope[r].stopa)
            greska(QStringLiteral("row %1 saved as \"%2\" [%3], read as \"%4\" [%5]")
                       .arg(r)
                       .arg(popis.cell(0, r), popis.cell(1, r), stope[r].naziv, stope[r].stopa));
}

void praznici(const LocalHttpServer& server) {
    constexpr int kGodina = 2024;
    postavkeUsluga().posluziteljPreuzimanja = QString::fromStdString(server.url("/"));
    const QString put = erv::PutPraznika(kGodina);
    QFile::remove(put);
    const bool preuzeto = erv::PreuzmiPraznike(kGodina);
    if (QFileInfo::exists(put + QStringLiteral(".preuzimanje")))
        greska(QStringLiteral("the answer was left beside the list"));
    if (preuzeto != QFileInfo::exists(put))
        greska(QStringLiteral("the download says %1").arg(preuzeto));
    if (!preuzeto) return;
    QStringList linije;
    try {
        linije = text::readCp1250Lines(put);
    } catch (const Error& e) {
        greska(e.message());
    }
    if (!erv::PopisPraznikaIspravan(linije, kGodina))
        greska(QStringLiteral("no holiday list kept"));
    for (int mjesec = 1; mjesec <= 12; ++mjesec)
        for (int dan : erv::PrazniciMjeseca(linije, kGodina, mjesec))
            if (dan != 0 && !QDate(kGodina, mjesec, dan).isValid())
                greska(QStringLiteral("holiday %1.%2.").arg(dan).arg(mjesec));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::vlastiteMape();
    fuzz::aplikacija();
    if (size == 0) return 0;
    // The internet counts as reachable; the answer comes from this computer.
    postaviProvjeruInterneta([] { return true; });
    InternetDostupan = true;
    const std::string odgovor(reinterpret_cast<const char*>(data + 1), size - 1);
    LocalHttpServer server({LocalHttpServer::ok(odgovor)});
    if (data[0] % 2 == 0)
        prirezi(server, QByteArray::fromStdString(odgovor));
    else
        praznici(server);
    return 0;
}
