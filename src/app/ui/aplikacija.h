#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QTranslator;

namespace veltrano {

class TRegistr;

// The start-up of the program: the main window and the shared windows,
// created in their fixed order, each kept until the program ends.
//
// The main window is made and prepared first. The rest of the start (the
// main window's archive page with its pictures and the version check, then the
// other fifteen windows, each made and prepared in turn) waits until the main window has been
// painted and the event loop is idle, and then goes on one step per turn of the loop, so that the
// window answers in between. A window needed before its turn is made at once, with every window
// before it; a click or a key press finishes the start first. The steps keep their order whichever
// way they run, and the messages of a step still appear, only after the main window.
class Aplikacija : public QObject {
    Q_OBJECT
public:
    Aplikacija();
    ~Aplikacija() override;

    // The whole start at once, the main window not shown.
    void pokreni();
    // For packaging and the install test: starts up as pokreni() does, shows
    // nothing, prints the program's folder and whatever is missing there or
    // went wrong; 0 when nothing did, else 1.
    int provjeriPodatke();
    // Makes and prepares the main window alone; the other steps wait.
    void zapocni();
    // Shows the main window; the waiting steps follow once it is painted and
    // the event loop is idle.
    void prikazi();
    // Runs every waiting step now, in order.
    void dovrsi();
    // Runs the waiting steps up to the one that makes that instance.
    void pripremiDo(const QString& instanca);
    bool dovrseno() const { return sljedeci_ >= koraci_.size(); }

    TRegistr* registr() const;
    // The instance names in the order they were created.
    const QStringList& redoslijed() const { return redoslijed_; }

Q_SIGNALS:
    // Every window is made and prepared.
    void pokretanjeDovrseno();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Qt's own texts in Croatian: file dialogs, the print preview, the
    // buttons of message boxes.
    std::unique_ptr<QTranslator> prijevodQt_;
    // When the program started, by the system's clock as file times are.
    QDateTime pocetak_;
    void ukloniOstatkePrekida() const;
    struct Korak {
        // The window the step makes; empty for the end of the main window's preparation.
        QString instanca;
        std::function<void()> izvrsi;
    };
    void napraviKorake();
    void napravi(const QString& instanca, const QString& naslov);
    void izvrsiSljedeci();
    // Once the main window is up: the next step in the next turn of the loop.
    void nastavi();
    void nakonPrvogCrtanja();

    QPointer<TRegistr> registr_;
    std::vector<QPointer<QWidget>> prozori_;
    QStringList redoslijed_;
    std::vector<Korak> koraci_;
    size_t sljedeci_ = 0;
    bool uKoraku_ = false;
    bool registrPripremljen_ = false;
    bool nastavlja_ = false;
    bool cekaCrtanje_ = false;
};

}  // namespace veltrano
