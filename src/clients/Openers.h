#pragma once

// Tells the main window how to open the client screen, the representative file and the
// deletion window.
namespace Openers {

void registerAll();

}  // namespace Openers
