# SPDX-License-Identifier: GPL-3.0-or-later
"""What a blind pupil hears: the desktop program and the page through the
Orca screen reader, and the reading of Orca's log."""
