#!/bin/sh
# The Windows Installer package as IT deploys it, under wine in the build's own prefix:
#   MsiPackageRun.sh package <msi> <lower msi> <rebuilt msi> <stage folder> <examples>
#                    -- <wine-run.sh> <prefix>
#   MsiPackageRun.sh open-with <msi> <xvfb state folder> <window_text_probe.exe> <examples>
#                    -- <wine-run.sh> <prefix>
# "package": installs the package of the lower version silently, then another build of this
# version (a ProductCode of its own) and then this package over it, and
# checks what the package put there (the files, the Start-menu shortcut, the "Apps & features"
# entry, the "Open with" keys, the installed converter on the installed examples); the lower
# version is then refused, and a silent removal leaves nothing of the package. The user's
# settings under HKEY_CURRENT_USER stay as they were throughout.
# "open-with": starts the installed dialog program as Explorer's "Open with" would, with the
# command the package registered, and checks that it lists the report (exit status 77, a
# skipped test, while the dialog program does not take reports from its command line).
set -eu
mode=$1
shift
fail() {
  echo "FAILED: $*" >&2
  exit 1
}
win_path() { printf 'Z:%s' "$1" | tr '/' '\\'; }

uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
open_with_key='HKLM\Software\Classes\Applications\RTF2Qastor11.exe'
settings_key='HKCU\Software\Marrowick\RTF2QASTOR22\RTF2Qastor11\Main'

case "$mode" in
  package)
    msi=$1 lower_msi=$2 rebuilt_msi=$3 stage=$4 examples=$5
    shift 5
    ;;
  open-with)
    msi=$1 state=$2 probe=$3 examples=$4
    shift 4
    ;;
  *) fail "unknown mode $mode" ;;
esac
[ "$1" = "--" ] || fail "expected -- before the wine command"
shift
wine_run=$1
prefix=$2
case "$prefix" in
  /*) ;;
  *) prefix="$PWD/$prefix" ;;
esac
run() { "$wine_run" "$prefix" "$@"; }
reg_text() { run reg query "$@" 2>/dev/null | tr -d '\r'; }
# The value <name> of key <key> as reg prints it ("<type>    <data>"), empty when missing.
reg_value() {
  if [ "$2" = '(Default)' ]; then
    reg_text "$1" /ve | sed -n 's/^    (Default)    //p'
  else
    reg_text "$1" /v "$2" | sed -n "s/^    $2    //p"
  fi
}
key_exists() { run reg query "$1" >/dev/null 2>&1; }
# A log of msiexec as text, whether it was written in UTF-16 or in ANSI.
log_text() { tr -d '\000\r' <"$1"; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
program_files="$prefix/drive_c/Program Files/RTF2Qastor11"
install_dir_win='C:\Program Files\RTF2Qastor11'

# The product codes of every installed entry named RTF2Qastor11, one a line.
installed_entries() {
  rm -f "$work/uninstall.reg"
  run reg export "$uninstall_key" "$(win_path "$work/uninstall.reg")" /y >/dev/null 2>&1 || return 0
  iconv -f UTF-16 -t UTF-8 "$work/uninstall.reg" | tr -d '\r' | awk '
    /^\[/ { key = $0; sub(/^\[.*\\/, "", key); sub(/\]$/, "", key) }
    $0 == "\"DisplayName\"=\"RTF2Qastor11\"" { print key }'
}
msiexec() {
  run msiexec "$@" >/dev/null 2>&1
}
# A run that failed before leaves nothing behind for this one.
remove_all() {
  for code in $(installed_entries); do
    msiexec /x "$code" /qn || true
  done
}
product_code() {
  msiinfo export "$1" Property | tr -d '\r' | awk -F '\t' '$1 == "ProductCode" { print $2 }'
}
version_of() {
  msiinfo export "$1" Property | tr -d '\r' | awk -F '\t' '$1 == "ProductVersion" { print $2 }'
}
# The first line of the installed README.txt names the version it came with.
readme_version() {
  head -n 1 "$program_files/README.txt" | tr -d '\r' | sed -n 's/^RTF2Qastor11 \([^ ]*\) for 64-bit Windows$/\1/p'
}

if [ "$mode" = open-with ]; then
  remove_all
  msiexec /i "$(win_path "$msi")" /qn || fail "the silent install failed"
  trap 'remove_all; rm -rf "$work"' EXIT
  # No report folder from an earlier run; a database folder, so that Process can run.
  run reg delete 'HKCU\Software\Marrowick' /f >/dev/null 2>&1 || true
  run reg add "$settings_key" /v DatabasePath /t REG_SZ /d 'D:\QUALITY\DB1\' /f >/dev/null
  DISPLAY=$(cat "$state/display")
  export DISPLAY
  mkdir "$work/reports"
  cp "$examples/BRACKET-7.rtf" "$work/reports/"
  reports_win=$(win_path "$work/reports")
  # The command as Explorer runs it: the registered one, with "%1" standing for the report.
  command=$(reg_value "$open_with_key\\shell\\open\\command" '(Default)' | sed 's/^REG_SZ    //')
  [ "$command" = "\"$install_dir_win\\RTF2Qastor11.exe\" \"%1\"" ] || fail "the registered command is: $command"
  program="$program_files/RTF2Qastor11.exe"
  run explorer "/desktop=rtf2qastor11-open-with-$$,1024x768" "$program" "$reports_win\\BRACKET-7.rtf" &
  started=$!
  # The dialog's windows are closed by the keys a user would press (Escape), also when a check
  # failed: a program left running on the desktop would keep the test waiting for it.
  close_all() {
    tries=0
    while ids=$(xdotool search --onlyvisible --name '^(Status|Before QASTOR11.TMP changes|RTF2Qastor11)$' 2>/dev/null) && [ -n "$ids" ]; do
      tries=$((tries + 1))
      [ "$tries" -le 10 ] || break
      for id in $ids; do
        timeout 5 xdotool windowfocus --sync "$id" 2>/dev/null && xdotool key --clearmodifiers Escape 2>/dev/null || true
      done
      sleep 0.5
    done
    # The program ends once its window is closed; one that does not is ended by its id.
    tries=0
    while kill -0 "$started" 2>/dev/null; do
      tries=$((tries + 1))
      if [ "$tries" -gt 40 ]; then
        kill "$started" 2>/dev/null || true
        return 1
      fi
      sleep 0.25
    done
  }
  trap 'close_all || true; remove_all; run reg delete "HKCU\\Software\\Marrowick" /f >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
  # The window first: the probe joins the desktop that the program's start made.
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^RTF2Qastor11$' | head -n 1)
  [ -n "$window" ] || fail "the dialog did not open"
  folder=$(timeout 60 "$wine_run" "$prefix" explorer "/desktop=rtf2qastor11-open-with-$$,1024x768" "$probe" RTF2Qastor11 1002 | tr -d '\r') \
    || fail "the dialog's report folder could not be read"
  if [ -z "$folder" ]; then
    close_all || fail "the dialog program did not end after Escape"
    echo "SKIPPED: the dialog program takes no reports from its command line"
    exit 77
  fi
  [ "$folder" = "$reports_win\\" ] || [ "$folder" = "$reports_win" ] || fail "the report folder is '$folder'"
  # The report is listed: Process (the default button) converts it; the report's warnings are
  # asked about first, and Alt+R (Replace) puts its records into the report folder.
  xdotool windowfocus --sync "$window"
  xdotool key --clearmodifiers Return
  findings=$(timeout 30 xdotool search --sync --onlyvisible --name '^Before QASTOR11.TMP changes$' | head -n 1) \
    || fail "Process showed no findings window"
  xdotool windowfocus --sync "$findings" && xdotool key --clearmodifiers alt+r
  status=$(timeout 30 xdotool search --sync --onlyvisible --name '^Status$' | head -n 1) || fail "Process showed no message"
  # A message with long lines shows in the details box (its field 1100), a short one in a
  # message box (its text 65535).
  box=65535
  if timeout 60 "$wine_run" "$prefix" explorer "/desktop=rtf2qastor11-open-with-$$,1024x768" "$probe" Status \
    | grep -q '^1100|'; then
    box=1100
  fi
  text=$(timeout 60 "$wine_run" "$prefix" explorer "/desktop=rtf2qastor11-open-with-$$,1024x768" "$probe" Status $box | tr -d '\r')
  case "$text" in
    "Process Complete!"*"1 report converted into "*|"Converted with "*"1 report converted into "*) ;;
    *) fail "the message box says: $text" ;;
  esac
  xdotool windowfocus --sync "$status" && xdotool key --clearmodifiers Return
  close_all || fail "the dialog program did not end after Escape"
  grep -a -q 'BRACKET-7' "$work/reports/QASTOR11.TMP" || fail "the import file holds no record of BRACKET-7.rtf"
  echo "the installed dialog program, started as \"Open with\", listed and converted the report"
  exit 0
fi

version=$(version_of "$msi")
lower_version=$(version_of "$lower_msi")
[ -n "$version" ] && [ -n "$lower_version" ] || fail "the packages name no ProductVersion"
remove_all
[ -z "$(installed_entries)" ] || fail "an earlier RTF2Qastor11 could not be removed"

# The user's own settings, as the dialog program keeps them.
run reg add "$settings_key" /v DatabasePath /t REG_SZ /d 'D:\QUALITY\DB1\' /f >/dev/null
run reg add "$settings_key" /v UseDimensionName /t REG_DWORD /d 1 /f >/dev/null
settings=$(reg_text "$settings_key")
rtf_type=$(reg_text 'HKCR\.rtf' /s)

echo "== silent install of $lower_version, then of two builds of $version over it"
msiexec /i "$(win_path "$lower_msi")" /qn || fail "the silent install of $lower_version failed"
[ "$(readme_version)" = "$lower_version" ] || fail "$lower_version did not install its README.txt"
rebuilt_code=$(product_code "$rebuilt_msi")
msiexec /i "$(win_path "$rebuilt_msi")" /qn || fail "the upgrade to another build of $version failed"
[ "$(installed_entries)" = "$rebuilt_code" ] || fail "installed entries after the upgrade: $(installed_entries | tr '\n' ' ')"
[ "$(readme_version)" = "$version" ] || fail "README.txt after the upgrade is of version $(readme_version)"
msiexec /i "$(win_path "$msi")" /qn /l*v "$(win_path "$work/install.log")" || fail "another build of $version was not replaced"
code=$(product_code "$msi")
[ "$code" != "$rebuilt_code" ] || fail "two builds have the same ProductCode $code"
[ "$(installed_entries)" = "$code" ] || fail "installed entries after the second build: $(installed_entries | tr '\n' ' ')"
[ "$(reg_text "$settings_key")" = "$settings" ] || fail "the upgrade changed the user's settings"

echo "== the installed files"
(cd "$stage" && find . -type f | sort) >"$work/packaged"
(cd "$program_files" && find . -type f | sort) >"$work/installed"
cat "$work/installed"
diff "$work/packaged" "$work/installed" || fail "the installed files are not the packaged ones"
while IFS= read -r file; do
  cmp "$stage/$file" "$program_files/$file" || fail "$file differs from the packaged one"
done <"$work/installed"

echo "== the Start-menu shortcut"
# Windows Installer resolves ProgramMenuFolder; the log names the folder it chose.
menu_win=$(log_text "$work/install.log" | sed -n 's/^Property(S): ProgramMenuFolder = //p' | head -n 1)
[ -n "$menu_win" ] || fail "the install log names no ProgramMenuFolder"
menu=$(printf '%s' "$menu_win" | sed 's/^C://; s/\\/\//g')
shortcut="$prefix/drive_c$menu/RTF2Qastor11.lnk"
printf '%s\n' "${menu_win}RTF2Qastor11.lnk"
[ -f "$shortcut" ] || fail "no shortcut $shortcut"
# The target, the working folder and the icon, as the link file holds them (UTF-16 or ANSI).
tr -d '\000' <"$shortcut" >"$work/shortcut.txt"
grep -a -q -F "$install_dir_win\\RTF2Qastor11.exe" "$work/shortcut.txt" || fail "the shortcut does not start RTF2Qastor11.exe"
grep -a -q -F "$install_dir_win" "$work/shortcut.txt" || fail "the shortcut has no working folder"
grep -a -q -F "RTF2Qastor11.ico" "$work/shortcut.txt" || fail "the shortcut has no icon"

echo "== the \"Apps & features\" entry"
entry="$uninstall_key\\$code"
reg_text "$entry"
for pair in "DisplayName|REG_SZ    RTF2Qastor11" "Publisher|REG_SZ    The RTF2Qastor11 developers" \
            "DisplayVersion|REG_SZ    $version" "NoModify|REG_DWORD    0x1" \
            "URLInfoAbout|REG_SZ    $(msiinfo export "$msi" Property | tr -d '\r' | awk -F '\t' '$1 == "ARPURLINFOABOUT" { print $2 }')" \
            "HelpLink|REG_SZ    $(msiinfo export "$msi" Property | tr -d '\r' | awk -F '\t' '$1 == "ARPHELPLINK" { print $2 }')"; do
  name=${pair%%|*}
  expected=${pair#*|}
  [ "$(reg_value "$entry" "$name")" = "$expected" ] || fail "$name is '$(reg_value "$entry" "$name")', not '$expected'"
done
case "$(reg_value "$entry" HelpLink)$(reg_value "$entry" URLInfoAbout)" in
  *REG_SZ\ \ \ \ https://*REG_SZ\ \ \ \ https://*) ;;
  *) fail "the entry's links are empty" ;;
esac
# Windows writes DisplayIcon from ARPPRODUCTICON; wine does not, so the package's own property
# is what can be checked here.
msiinfo export "$msi" Property | tr -d '\r' | grep -q -x "ARPPRODUCTICON	RTF2Qastor11.ico" || fail "no ARPPRODUCTICON"

echo "== \"Open with\" for .rtf"
reg_text "$open_with_key" /s
[ "$(reg_value "$open_with_key" FriendlyAppName)" = "REG_SZ    RTF2Qastor11" ] || fail "FriendlyAppName"
[ "$(reg_value "$open_with_key\\SupportedTypes" .rtf)" = "REG_SZ    " ] || fail "SupportedTypes has no .rtf"
[ "$(reg_value "$open_with_key\\shell\\open\\command" '(Default)')" = "REG_SZ    \"$install_dir_win\\RTF2Qastor11.exe\" \"%1\"" ] \
  || fail "the open command is $(reg_value "$open_with_key\\shell\\open\\command" '(Default)')"
[ "$(reg_text 'HKCR\.rtf' /s)" = "$rtf_type" ] || fail "the install changed the .rtf file type"

echo "== the installed converter on the installed examples"
mkdir "$work/out"
examples_win="$install_dir_win\\examples"
run "$install_dir_win\\rtf2qastor11-batch.exe" --database-folder /srv/quality/db1/ --report-folder "$(win_path "$work/out")\\" \
  "$examples_win\\BRACKET-7.rtf" "$examples_win\\HSG-220.rtf" "$examples_win\\FIXTURE-PLATE.rtf" >/dev/null 2>&1 || true
cmp "$work/out/QASTOR11.TMP" "$examples/expected/QASTOR11.TMP" || fail "the installed converter's import file differs"
cmp "$program_files/examples/expected/QASTOR11.TMP" "$examples/expected/QASTOR11.TMP" || fail "the installed expected import file differs"

# One version in the package, its name and the installed programs.
cli=$(run "$install_dir_win\\rtf2qastor11-batch.exe" --version 2>/dev/null | tr -d '\r')
[ "$cli" = "rtf2qastor11-batch $version" ] || fail "the installed converter says '$cli', the package $version"
[ "$(basename "$msi")" = "RTF2Qastor11-$version-x64.msi" ] || fail "the package's name $(basename "$msi") is not of $version"

echo "== installing $lower_version again is refused"
if msiexec /i "$(win_path "$lower_msi")" /qn /l*v "$(win_path "$work/downgrade.log")"; then
  fail "$lower_version was installed over $version"
fi
# The refusal is the package's launch condition, whose message Windows shows; wine logs only
# that the newer version was found.
log_text "$work/downgrade.log" | grep -q -x -F "Property(S): WIX_DOWNGRADE_DETECTED = $code" \
  || fail "the newer version was not found"
msiinfo export "$lower_msi" LaunchCondition | tr -d '\r' \
  | grep -q -x -F "NOT WIX_DOWNGRADE_DETECTED	A newer version of RTF2Qastor11 is already installed." \
  || fail "the refusal gives no reason"
[ "$(installed_entries)" = "$code" ] || fail "entries after the refused downgrade: $(installed_entries | tr '\n' ' ')"
[ "$(readme_version)" = "$version" ] || fail "the refused downgrade changed README.txt"

echo "== silent removal"
msiexec /x "$(win_path "$msi")" /qn || fail "the silent removal failed"
[ -z "$(installed_entries)" ] || fail "an entry is left: $(installed_entries)"
[ ! -e "$program_files" ] || fail "files are left: $(cd "$program_files" && find . | tr '\n' ' ')"
[ ! -e "$shortcut" ] || fail "the shortcut is left"
! key_exists "$open_with_key" || fail "the \"Open with\" keys are left"
! key_exists "$entry" || fail "the uninstall entry is left"
[ "$(reg_text 'HKCR\.rtf' /s)" = "$rtf_type" ] || fail "the removal changed the .rtf file type"
[ "$(reg_text "$settings_key")" = "$settings" ] || fail "the removal changed the user's settings"
run reg delete 'HKCU\Software\Marrowick' /f >/dev/null 2>&1 || true
echo "the package installed, upgraded, refused the older version and was removed"
