# SPDX-License-Identifier: GPL-3.0-or-later
"""The release files and the forge's pipeline."""
