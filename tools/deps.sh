#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the player need, when any is missing.
set -euo pipefail
packages=(
  build-essential cmake pkg-config clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev libjpeg62-turbo-dev libfreetype-dev libvorbis-dev libogg-dev
  libcurl4-openssl-dev libminizip-dev zlib1g-dev rapidjson-dev
  libcpp-httplib-dev libssl-dev
  openjdk-17-jdk-headless clang-format-14
  fonts-dejavu-core fonts-liberation2 fonts-comic-neue
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
