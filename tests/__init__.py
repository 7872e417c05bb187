# SPDX-License-Identifier: GPL-3.0-or-later
"""The project's tests. The Python ones are run as modules from the
project's root, writing no bytecode beside the sources, e.g.
`python3 -B -m tests.page.souris build-web/trigonex.html`."""
