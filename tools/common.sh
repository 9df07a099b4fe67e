# Shared by ./run, ./test and ./bench. Source it from the repository's root.

install_packages() {
    local package missing=() as_root=()
    for package in $(grep -v '^#' tools/packages.txt); do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    echo "Installing ${missing[*]}"
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build FOLDER SANITIZERS [TARGET...]
build() {
    local folder=$1 sanitizers=$2
    shift 2
    install_packages
    [[ -f $folder/build.ninja ]] || cmake -S . -B "$folder" -G Ninja -DHALL_SANITIZE="$sanitizers"
    cmake --build "$folder" --parallel "${HALL_JOBS:-$(nproc)}" ${1:+--target "$@"}
}
