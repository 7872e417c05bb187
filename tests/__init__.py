# SPDX-License-Identifier: GPL-3.0-or-later
"""The project's tests. The Python ones are run as modules from the
project's root, e.g. `python3 -m tests.page.souris build-web/trigonex.html`."""
