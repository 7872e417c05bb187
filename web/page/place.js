// SPDX-License-Identifier: GPL-3.0-or-later
// A control's place and size in the window, as the program's layout gives
// them: kept as properties that the window's own layout reads (page.css),
// so that a layout of its own, on a small screen, has nothing to undo.
const PROPRIETES = { x: "--x", y: "--y", l: "--l", h: "--h" };

export function poser(e, valeurs) {
    for (const [k, v] of Object.entries(valeurs))
        e.style.setProperty(PROPRIETES[k], v + "px");
}

// One of them (x, y, l or h), in pixels.
export function place(e, k) {
    return parseInt(e.style.getPropertyValue(PROPRIETES[k]), 10);
}
