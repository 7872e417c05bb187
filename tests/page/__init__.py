# SPDX-License-Identifier: GPL-3.0-or-later
"""The page in real browsers of the three engines, driven by real key,
mouse and touch events and read back through the document and the
accessibility tree."""
