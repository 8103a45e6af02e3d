# Installs the Debian packages the build needs when some are missing.
# Sourced by scripts/run and scripts/test.
tagwisp_packages=(cmake g++ ninja-build qt6-base-dev qt6-qpa-plugins qt6-svg-dev libgl-dev
                  libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
                  desktop-file-utils appstream shared-mime-info libglib2.0-bin
                  libpng-dev librsvg2-bin poppler-utils libicu-dev
                  # fonts for every script a cloud may hold, beside DejaVu's Latin, Greek,
                  # Cyrillic, Arabic and Hebrew: Chinese, Japanese and Korean; Devanagari;
                  # Thai; colour emoji
                  fonts-wqy-microhei fonts-lohit-deva fonts-tlwg-garuda-ttf fonts-noto-color-emoji)

tagwisp_install_missing() {
    local missing=()
    for p in "${tagwisp_packages[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 \
        install -y -qq --no-install-recommends "${missing[@]}"
}
