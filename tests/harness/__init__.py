# SPDX-License-Identifier: GPL-3.0-or-later
"""What the desktop program's runs, the page's and the spoken ones share:
the texts the pupil must see, the exercises' data, the steps of an exercise
and the whole scenarios taken on either, the private desktop, and how a
check fails."""
