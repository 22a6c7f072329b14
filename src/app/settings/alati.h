#pragma once

#include <QFileInfo>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <span>

namespace veltrano {

class Postavke;

// A download link of an opinion archive on the page "Mišljenja": the link
// label, its caption, the file on the download server, the item of the
// window's pop-up menu that copies it and that item's shortcut.
struct LinkMisljenja {
    const char16_t* ime;
    const char16_t* natpis;
    const char16_t* datoteka;
    const char16_t* stavka;
    const char16_t* precac;
};
std::span<const LinkMisljenja> linkoviMisljenja();

// A file of the download server under "/download/Veltrano/"; empty when no
// server is set.
QString AdresaDatotekePrograma(const QString& datoteka);
// Whether a link may be opened: an http or https address with a host.
bool MozeSeOtvoriti(const QString& adresa);

// The search of page "Baza" for client databases "Baza.csv" left on the
// computer. It walks a folder and its subfolders one folder at a time, letting
// the event loop run between steps so that the window answers, "Zaustavi"
// and "Nastavi" included; it follows no links and does not enter the
// system's virtual file systems. Hits are kept between searches.
class TrazenjeBaze : public QObject {
    Q_OBJECT
public:
    explicit TrazenjeBaze(QObject* parent = nullptr);

    static QString naziv() { return QStringLiteral("Baza.csv"); }

    // The places a search can start from: the user's home folder and the
    // mount points of the real file systems (the drives of this computer).
    static QStringList diskovi();

    // "Traži Bazu": starts a search of the folder and its subfolders; the
    // button reads "Tražim ..." in bold until the search ends. A search that
    // is running is not started again.
    void bt_TraziBazuClick(const QString& pocetak);
    // "Zaustavi" and "Nastavi".
    void Button2Click();
    void Button3Click();

    bool radi() const { return radi_; }
    bool zaustavljena() const { return zaustavljena_; }
    QString natpisGumba() const;
    bool podebljano() const { return radi_; }

    // The hits, "yyyy.MM.dd - path", sorted (so by date, oldest first).
    const QStringList& lb_TraziBazu() const { return pogoci_; }
    // A hit's line, and the path in a line (from its 14th character on).
    static QString redPogotka(const QFileInfo& datoteka);
    static QString putIzReda(const QString& red);

Q_SIGNALS:
    // The list, the button or the search's state changed.
    void promjena();
    // The search came to its end (fsReady).
    void gotovo();

private:
    void korak();
    void zakaziKorak();
    void fsFileFound(const QFileInfo& datoteka);
    void fsReady();

    QStringList pogoci_;
    QStringList mape_;  // folders still to be searched
    QSet<QString> preskoci_;
    bool radi_ = false;
    bool zaustavljena_ = false;
    bool zakazano_ = false;
};

// "Ubaci u lokaciju": the path of the hit becomes the client database's
// location (de_baza) and the database is loaded again from it. Nothing
// happens for an empty line.
void UbaciULokaciju(Postavke& postavke, const QString& red);
// Who loads the client database again (the client database window).
void postaviOtvaranjeBaze(std::function<void()> otvori);

}  // namespace veltrano
