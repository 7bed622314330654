#!/bin/sh
# Sets up, builds, creates the embedded demo database in demo-db/, exports
# manifest 1234 in the "Tessaron ERP" layout from the command line, then
# opens the export window through etiquetas-host, with the regional
# settings and the translation file the product's users have. Without a
# display the window runs offscreen for a few seconds and is saved as a
# picture.
set -eu
cd "$(dirname "$0")/.."
# Only what it runs: the command line, the host and the module.
./scripts/build.sh etiquetas etiquetas-host etiquetas_module
etiquetas=./build/apps/etiquetas/etiquetas
$etiquetas demo-db demo-db --boxes "${BOXES:-5000}" --replace
$etiquetas describe demo-db
$etiquetas export --db demo-db --company 1 --romaneio 1234 --layout tessaron \
  --output demo-db/ROS-1-001234.TXT
# Boxes with missing data give shorter or longer records, as the layout
# defines; check lists them.
$etiquetas check demo-db/ROS-1-001234.TXT --layout tessaron --quiet || true

# The module looks for its translation file beside the host's executable.
cp demo/traducaodevexpress.ini build/bin/traducaodevexpress.ini
# Brazilian number formats ("1.234", "1.235,567"), as the users have them;
# scripts/setup.sh generates the locale.
region=pt_BR.UTF-8
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  LANG=$region LC_ALL=$region ./build/bin/etiquetas-host --db demo-db
else
  LANG=$region LC_ALL=$region QT_QPA_PLATFORM=offscreen ./build/bin/etiquetas-host \
    --db demo-db --modeless --screenshot demo-db/export-window.png --exit-after 3
  echo "No display: the export window ran offscreen; see demo-db/export-window.png"
fi
