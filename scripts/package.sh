#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package as Debian builds them (dpkg-buildpackage, debhelper), from a copy of
# the source tree in build/package/, so that the packages land in build/package/ and not beside
# the repository: telquinta_<version>_<arch>.deb and its telquinta-dbgsym_*.deb. Prints the
# package's path last. Arguments go to dpkg-buildpackage (for example -d to skip the check of
# the build dependencies).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
telquinta_install_packages toolchain build check

version="$(dpkg-parsechangelog --show-field Version)"
out=build/package
src="$out/telquinta-$version"
rm -rf "$out"
mkdir -p "$src"
# The tree as it stands, edits included, without builds and the repository's history.
tar -C . --exclude=./build --exclude=./.git --exclude='./obj-*' -cf - . | tar -C "$src" -xf -

# --post-clean: the tree is left as copied, for the autopkgtest to run from.
(cd "$src" && dpkg-buildpackage -us -uc -b --post-clean "$@")

arch="$(dpkg-architecture -q DEB_HOST_ARCH)"
deb="$out/telquinta_${version}_${arch}.deb"
[ -f "$deb" ] || { echo "package: no $deb after the build" >&2; exit 1; }
ls "$out"/*.deb
echo "Debian package: $deb"
