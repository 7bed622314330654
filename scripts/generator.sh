# Sourced by the scripts that configure a build folder: a new folder builds
# with Ninja when it is installed (set-up installs it), which starts a
# rebuild faster than make. A folder keeps the generator it was made with.
if [ -z "${CMAKE_GENERATOR:-}" ] && command -v ninja >/dev/null 2>&1; then
  CMAKE_GENERATOR=Ninja
  export CMAKE_GENERATOR
fi
