/*
 * Judges key repeats in two layers. SuiviTouchesX keeps, for each X key code, whether the key is
 * down, when it was last released and the verdicts of its last eight presses. FiltreClavier fills
 * this record from the server's native events, then looks up the verdict when the toolkit's key
 * event for the same press arrives. So the native filter must see a press before eventFilter
 * judges it; when no verdict is found, the toolkit's auto-repeat flag decides. Keys believed down
 * are checked against the server's keymap on focus-in and whenever toucheTenue is called.
 */
#include "clavier.h"

#include <QGuiApplication>
#include <QKeyEvent>

#ifdef PESARINE_X11
#include <xcb/xcb.h>

#include <cstdlib>
#endif

bool SuiviTouchesX::appui(quint32 code, quint32 moment)
{
    Touche& t = touches_[code];
    // A press released at 1000 and pressed again at 1000 is a repeat; the same press at 1001 is
    // not.
    const bool repetition = t.enfoncee || t.relachee == moment;
    t.enfoncee = true;
    t.appuis[t.prochain] = { moment, repetition };
    // The ring of eight overwrites its oldest slot.
    t.prochain = (t.prochain + 1) % t.appuis.size();
    return repetition;
}

void SuiviTouchesX::relache(quint32 code, quint32 moment)
{
    // operator[] makes an entry even for a key whose press was never seen.
    Touche& t = touches_[code];
    t.enfoncee = false;
    t.relachee = moment;
}

void SuiviTouchesX::oublier(quint32 code)
{
    // find, unlike operator[], adds no entry for a key never seen.
    if (const auto t = touches_.find(code); t != touches_.end())
        t->second.enfoncee = false;
}

std::optional<bool> SuiviTouchesX::jugement(quint32 code, quint32 moment) const
{
    const auto t = touches_.find(code);
    if (t == touches_.end())
        return std::nullopt;
    // The newest first: a time stamp comes back after 49 days.
    for (std::size_t n = 1; n <= t->second.appuis.size(); ++n) {
        // Walks backwards from the slot before prochain: with prochain 2, n = 1 reads slot 1, n =
        // 2 reads slot 0 and n = 3 reads slot 7.
        const Appui& a = t->second.appuis[(t->second.prochain + t->second.appuis.size() - n) % t->second.appuis.size()];
        if (a.moment == moment)
            return a.repetition;
    }
    return std::nullopt;
}

std::vector<quint32> SuiviTouchesX::enfoncees() const
{
    std::vector<quint32> codes;
    for (const auto& [code, t] : touches_) {
        if (t.enfoncee)
            codes.push_back(code);
    }
    return codes;
}

FiltreClavier::FiltreClavier()
{
    // Installed on the application, so it sees the key events of every widget and window.
    qApp->installEventFilter(this);
#ifdef PESARINE_X11
    serveurX_ = qApp->nativeInterface<QNativeInterface::QX11Application>() != nullptr;
    if (serveurX_)
        qApp->installNativeEventFilter(this);
#endif
}

FiltreClavier::~FiltreClavier()
{
    if (serveurX_)
        qApp->removeNativeEventFilter(this);
    qApp->removeEventFilter(this);
}

bool FiltreClavier::toucheQuiValide(int touche)
{
    return touche == Qt::Key_Return || touche == Qt::Key_Enter || touche == Qt::Key_Space || touche == Qt::Key_Escape;
}

bool FiltreClavier::nativeEventFilter(const QByteArray& genre, void* message, qintptr*)
{
#ifdef PESARINE_X11
    if (genre != "xcb_generic_event_t")
        return false;
    const auto* evenement = static_cast<const xcb_generic_event_t*>(message);
    // The top bit flags an event sent by another client; masking it lets such events count as
    // well.
    switch (evenement->response_type & ~0x80) {
    case XCB_KEY_PRESS: {
        const auto* touche = static_cast<const xcb_key_press_event_t*>(message);
        x_.appui(touche->detail, touche->time);
        break;
    }
    case XCB_KEY_RELEASE: {
        const auto* touche = static_cast<const xcb_key_release_event_t*>(message);
        x_.relache(touche->detail, touche->time);
        break;
    }
    case XCB_FOCUS_IN:
        // The keyboard comes back to one of the program's windows: a key released meanwhile elsewhere is up.
        demanderAuServeur();
        break;
    default:
        break;
    }
#else
    Q_UNUSED(genre);
    Q_UNUSED(message);
#endif
    // It only watches: returning false lets the toolkit handle every native event as usual.
    return false;
}

bool FiltreClavier::toucheTenue()
{
    // Asking the server first clears keys whose release went to another program's window.
    demanderAuServeur();
    return !x_.enfoncees().empty();
}

void FiltreClavier::demanderAuServeur()
{
#ifdef PESARINE_X11
    const std::vector<quint32> enfoncees = x_.enfoncees();
    // No round trip to the server when no key is believed down.
    if (enfoncees.empty())
        return;
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    xcb_connection_t* connexion = x11->connection();
    xcb_query_keymap_reply_t* clavier = xcb_query_keymap_reply(connexion, xcb_query_keymap(connexion), nullptr);
    if (!clavier)
        return;
    for (const quint32 code : enfoncees) {
        // The reply is a 256-bit map with one bit per key code: code 38 is bit 6 of byte 4. Codes
        // of 256 and above are left unchanged.
        if (code < 256 && !((clavier->keys[code / 8] >> (code % 8)) & 1))
            x_.oublier(code);
    }
    std::free(clavier);
#endif
}

bool FiltreClavier::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const auto* touche = static_cast<QKeyEvent*>(event);
    // One event is shown here once for each widget that it passes through, from the window down to
    // the focused widget: it is judged once.
    const Vu vu { event, event->type(), touche->key(), touche->nativeScanCode(), touche->timestamp() };
    if (vu == dernier_)
        return ecarte_;
    dernier_ = vu;
    ecarte_ = juger(touche);
    return ecarte_;
}

bool FiltreClavier::juger(const QKeyEvent* touche)
{
    // Releases are never dropped.
    if (touche->type() == QEvent::KeyRelease)
        return false;
    // The signal fires once, on the first press of any key, even a key that is never filtered.
    if (!clavierUtilise_) {
        clavierUtilise_ = true;
        Q_EMIT premiereTouche();
    }
    if (!toucheQuiValide(touche->key()))
        return false;
    // The toolkit hands on the server's time stamp and key code with each key event it makes of one.
    if (serveurX_ && touche->nativeScanCode() != 0) {
        // There is no verdict when the native filter did not see this press, as for a synthesized
        // key; the toolkit's flag then decides.
        if (const auto repetition = x_.jugement(touche->nativeScanCode(), quint32(touche->timestamp())))
            return *repetition;
    }
    return touche->isAutoRepeat();
}
