#!/usr/bin/env bash
# Installs the Debian packages Pelko needs, only when one is missing.
# Safe to run again; uses sudo when not root.
set -euo pipefail
pkgs=(cmake g++ make pkg-config libsdl2-dev libsdl2-image-dev libstb-dev nlohmann-json3-dev
      libsimpleini-dev libcli11-dev libopenal-dev libgtest-dev libgmock-dev libbenchmark-dev
      libsimdjson-dev rapidjson-dev)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
