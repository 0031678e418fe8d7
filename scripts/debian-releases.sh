# The Debian releases the program supports, and where this machine gets its packages from.
# Sourced by scripts/test, scripts/release-root and packaging/check-deb.

# Oldest first. The test command runs the suite on the machine's own release and in a root of
# the other one.
supported_releases=(bookworm trixie)
# Releases still in the making, tested only when asked (scripts/test --release forky): their
# roots come from the unstable debootstrap script and accept a mirror's stale Valid-Until.
canary_releases=(forky)

# "Debian 12 (bookworm)" for bookworm.
release_title() {
  case $1 in
    bookworm) echo "Debian 12 (bookworm)" ;;
    trixie) echo "Debian 13 (trixie)" ;;
    forky) echo "Debian 14 (forky)" ;;
    *) echo "Debian ($1)" ;;
  esac
}

# Whether RELEASE is one of the canaries.
is_canary() {
  local release
  for release in "${canary_releases[@]}"; do [[ $release == "$1" ]] && return 0; done
  return 1
}

# The code name of the release this machine (or root) runs.
own_release() {
  (. /etc/os-release && echo "${VERSION_CODENAME:-unknown}")
}

# The supported release that is not this machine's; fails on a release the suite does not know.
other_release() {
  local own mine=no release
  own=$(own_release)
  for release in "${supported_releases[@]}"; do
    [[ $release == "$own" ]] && mine=yes
  done
  [[ $mine == yes ]] || return 1
  for release in "${supported_releases[@]}"; do
    [[ $release != "$own" ]] && echo "$release"
  done
}

# The Debian mirror in this machine's apt sources (the URI of the entry for its own release),
# so that roots of other releases come from where the machine's packages come from.
debian_mirror() {
  local own uri
  own=$(own_release)
  if [[ -r /etc/apt/sources.list.d/debian.sources ]]; then
    uri=$(awk -v own="$own" '
      /^$/ { uris = ""; suites = "" }
      /^URIs:/ { uris = $2 }
      /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == own) suites = own }
      uris != "" && suites != "" { print uris; exit }' /etc/apt/sources.list.d/debian.sources)
  fi
  if [[ -z $uri && -r /etc/apt/sources.list ]]; then
    uri=$(awk -v own="$own" '$1 == "deb" && $3 == own { print $2; exit }' /etc/apt/sources.list)
  fi
  echo "${uri:-http://deb.debian.org/debian}"
}

# Writes apt's sources for RELEASE into the root ROOT: the machine's own Debian sources with
# its release's name replaced (so the root gets updates and security fixes from the same
# places), or just the mirror where the machine has no deb822 sources.
write_root_sources() {
  local root=$1 release=$2 own
  own=$(own_release)
  rm -f "$root/etc/apt/sources.list"
  mkdir -p "$root/etc/apt/sources.list.d"
  if [[ -r /etc/apt/sources.list.d/debian.sources ]]; then
    sed -E "/^Suites:/ s/\\b$own\\b/$release/g" /etc/apt/sources.list.d/debian.sources \
      >"$root/etc/apt/sources.list.d/debian.sources"
  else
    printf 'Types: deb\nURIs: %s\nSuites: %s %s-updates\nComponents: main\nSigned-By: %s\n' \
      "$(debian_mirror)" "$release" "$release" /usr/share/keyrings/debian-archive-keyring.gpg \
      >"$root/etc/apt/sources.list.d/debian.sources"
  fi
}
