#!/usr/bin/env bash
# Installs the pinned npm tools of scripts/npm (the glTF validator) from its
# lock file. Needs node and npm: installs Debian's when neither is there.
# Idempotent: does nothing when the pinned versions are installed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if ! command -v npm >/dev/null 2>&1; then
  if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends nodejs npm
fi
# Installed already when every pinned package has its pinned version.
if (cd "$here/npm" && node -e '
  const deps = require("./package.json").dependencies;
  for (const [name, version] of Object.entries(deps))
    if (require("./node_modules/" + name + "/package.json").version !== version) process.exit(1);
' 2>/dev/null); then
  exit 0
fi
npm ci --prefix "$here/npm" --no-audit --no-fund --silent
