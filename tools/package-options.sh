# Sourced by tools/dev.sh. set_package_build_options: the build options and profiles the package
# is built with, from the caller's. Each is a blank-separated list, and dpkg takes an empty field
# (a leading blank, say) for an invalid flag.
set_package_build_options() {
    # A build without its tests (DEB_BUILD_OPTIONS=nocheck) takes the nocheck build profile too,
    # which leaves out the build dependencies only the tests need.
    case " ${DEB_BUILD_OPTIONS:-} " in
    *" nocheck "*) export DEB_BUILD_PROFILES="${DEB_BUILD_PROFILES:+$DEB_BUILD_PROFILES }nocheck" ;;
    esac
    case " ${DEB_BUILD_OPTIONS:-} " in
    *" parallel="*) ;;
    *) export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$(nproc)" ;;
    esac
}
