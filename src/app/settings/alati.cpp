#include "app/settings/alati.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QStorageInfo>
#include <QTimer>
#include <QUrl>
#include <algorithm>

#include "app/settings/postavke.h"
#include "common/usluge.h"

namespace veltrano {
namespace {

constexpr LinkMisljenja kLinkovi[] = {
    {u"hl_00", u"misljenja_sdr.fxc (Ctrl+A)", u"misljenja_sdr.fxc",
     u"Kopiraj link misljenja_sdr.fxc", u"Ctrl+A"},
    {u"hl_01", u"0001_1000.fxc  (Ctrl+B)", u"0001_1000.fxc", u"Kopiraj link 0001_1000.fxc",
     u"Ctrl+B"},
    {u"hl_02", u"1001_2000.fxc  (Ctrl+C)", u"1001_2000.fxc", u"Kopiraj link 1001_2000.fxc",
     u"Ctrl+C"},
    {u"hl_03", u"2001_3000.fxc (Ctrl+D)", u"2001_3000.fxc", u"Kopiraj link 2001_3000.fxc",
     u"Ctrl+D"},
    {u"hl_04", u"3001_4000.fxc  (Ctrl+E)", u"3001_4000.fxc", u"Kopiraj link 3001_4000.fxc",
     u"Ctrl+E"},
    {u"hl_05", u"4001_5000.fxc  (Ctrl+F)", u"4001_5000.fxc", u"Kopiraj link 4001_5000.fxc",
     u"Ctrl+F"},
};

// File systems that hold no user's files: a search never enters them.
bool virtualni(const QStorageInfo& v) {
    static const QSet<QByteArray> tipovi = {
        "proc",        "sysfs",          "devtmpfs",   "devpts",   "tmpfs",   "cgroup",
        "cgroup2",     "securityfs",     "pstore",     "debugfs",  "tracefs", "configfs",
        "fusectl",     "mqueue",         "hugetlbfs",  "bpf",      "autofs",  "binfmt_misc",
        "efivarfs",    "nsfs",           "rpc_pipefs", "squashfs", "ramfs",   "overlay",
        "fuse.portal", "fuse.gvfsd-fuse"};
    return tipovi.contains(v.fileSystemType());
}

std::function<void()>& otvaranjeBaze() {
    static std::function<void()> o;
    return o;
}

}  // namespace

std::span<const LinkMisljenja> linkoviMisljenja() {
    return kLinkovi;
}

QString AdresaDatotekePrograma(const QString& datoteka) {
    QString posluzitelj = postavkeUsluga().posluziteljPreuzimanja.trimmed();
    while (posluzitelj.endsWith(u'/')) posluzitelj.chop(1);
    return posluzitelj.isEmpty() ? QString()
                                 : posluzitelj + QStringLiteral("/download/Veltrano/") + datoteka;
}

bool MozeSeOtvoriti(const QString& adresa) {
    const QUrl url(adresa.trimmed(), QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == u"https" || url.scheme() == u"http");
}

TrazenjeBaze::TrazenjeBaze(QObject* parent) : QObject(parent) {}

QStringList TrazenjeBaze::diskovi() {
    QStringList d{QDir::homePath()};
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady() && !virtualni(v) && !d.contains(v.rootPath()))
            d << v.rootPath();
    if (!d.contains(QStringLiteral("/"))) d << QStringLiteral("/");
    return d;
}

QString TrazenjeBaze::natpisGumba() const {
    return radi_ ? QStringLiteral("Tražim ...") : QStringLiteral("Traži Bazu");
}

QString TrazenjeBaze::redPogotka(const QFileInfo& datoteka) {
    return datoteka.lastModified().toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" - ") +
           datoteka.absoluteFilePath();
}

QString TrazenjeBaze::putIzReda(const QString& red) {
    return red.mid(13);
}

void TrazenjeBaze::bt_TraziBazuClick(const QString& pocetak) {
    if (radi_ || pocetak.isEmpty()) return;
    preskoci_.clear();
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (virtualni(v)) preskoci_.insert(v.rootPath());
    mape_ = {QDir(pocetak).absolutePath()};
    radi_ = true;
    zaustavljena_ = false;
    Q_EMIT promjena();
    zakaziKorak();
}

void TrazenjeBaze::Button2Click() {
    if (!radi_ || zaustavljena_) return;
    zaustavljena_ = true;
    Q_EMIT promjena();
}

void TrazenjeBaze::Button3Click() {
    if (!radi_ || !zaustavljena_) return;
    zaustavljena_ = false;
    Q_EMIT promjena();
    zakaziKorak();
}

void TrazenjeBaze::zakaziKorak() {
    if (zakazano_) return;
    zakazano_ = true;
    QTimer::singleShot(0, this, [this] {
        zakazano_ = false;
        korak();
    });
}

void TrazenjeBaze::korak() {
    if (!radi_ || zaustavljena_) return;
    // Folders for a short while, then back to the event loop.
    QElapsedTimer vrijeme;
    vrijeme.start();
    while (!mape_.isEmpty() && vrijeme.elapsed() < 20) {
        const QString mapa = mape_.takeLast();
        const QDir dir(mapa);
        for (const QFileInfo& f :
             dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name))
            if (f.fileName().compare(naziv(), Qt::CaseInsensitive) == 0) fsFileFound(f);
        const QFileInfoList podmape = dir.entryInfoList(
            QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
        // Last taken first: the folders are walked in name order.
        for (auto it = podmape.rbegin(); it != podmape.rend(); ++it)
            if (!preskoci_.contains(it->absoluteFilePath())) mape_ << it->absoluteFilePath();
    }
    if (mape_.isEmpty())
        fsReady();
    else
        zakaziKorak();
}

void TrazenjeBaze::fsFileFound(const QFileInfo& datoteka) {
    const QString red = redPogotka(datoteka);
    if (pogoci_.contains(red)) return;
    pogoci_.insert(std::lower_bound(pogoci_.begin(), pogoci_.end(), red), red);
    Q_EMIT promjena();
}

void TrazenjeBaze::fsReady() {
    radi_ = false;
    zaustavljena_ = false;
    Q_EMIT promjena();
    Q_EMIT gotovo();
}

void UbaciULokaciju(Postavke& postavke, const QString& red) {
    if (red.size() <= 13) return;
    postavke.postaviTekst(QStringLiteral("de_baza"), TrazenjeBaze::putIzReda(red));
    if (otvaranjeBaze()) otvaranjeBaze()();
}

void postaviOtvaranjeBaze(std::function<void()> otvori) {
    otvaranjeBaze() = std::move(otvori);
}

}  // namespace veltrano
