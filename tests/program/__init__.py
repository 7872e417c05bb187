# SPDX-License-Identifier: GPL-3.0-or-later
"""The real desktop program on a private X server, driven by real key
presses and clicks and read back through the accessibility bus."""
