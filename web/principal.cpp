// SPDX-License-Identifier: GPL-3.0-or-later
// TRIGONEX in the browser: start-up and the event loop. The window builds
// itself on the page, runs its creation handler (which shows the
// introduction), then gives the keyboard to the name box; from then on each
// event of the pupil runs its handler, one at a time, as on the desktop.
#include "frontal_page.h"

int main() {
    // Lives as long as the page: main never returns while it waits.
    static trigonex::FrontalPage page;
    page.recevoir(trigonex::Evenement::FormCreate);
    page.afficher();
    for (;;)
        page.recevoir(page.attendre());
}
