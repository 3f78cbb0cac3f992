/*
 * Keeps track of the loaded client screen and gives each opening a number. Loading takes the next
 * number from a counter that never goes back. Unloading drops only the loaded pointer, so
 * ofOpening still finds the screen until it is destroyed or another is loaded.
 */
#include "ClientScreen.h"

namespace {
ClientScreen *g_loaded = nullptr;
ClientScreen *g_alive = nullptr;  // the last screen loaded, until it is destroyed
quint64 g_aliveOpening = 0;
quint64 g_openings = 0;
}  // namespace

ClientScreen *ClientScreen::loaded()
{
    return g_loaded;
}

quint64 ClientScreen::loadedOpening()
{
    return g_loaded ? g_aliveOpening : 0;
}

ClientScreen *ClientScreen::ofOpening(quint64 opening)
{
    return opening != 0 && opening == g_aliveOpening ? g_alive : nullptr;
}

void ClientScreen::setLoaded(ClientScreen *screen)
{
    if (screen == g_loaded)
        return;
    g_loaded = screen;
    g_alive = screen;
    g_aliveOpening = screen ? ++g_openings : 0;
}

void ClientScreen::setUnloaded(ClientScreen *screen)
{
    if (g_loaded == screen)
        g_loaded = nullptr;
}

void ClientScreen::setDestroyed(ClientScreen *screen)
{
    setUnloaded(screen);
    if (g_alive == screen) {
        g_alive = nullptr;
        g_aliveOpening = 0;
    }
}
