# Broken installs: the real game with datafiles that lack an object, or hold a truncated or
# garbled copy of it. Each variant is driven through title, menu, level card and into level 1,
# then out again with Esc, Esc, Esc. It must never crash or hang: it either plays on (status 0)
# or stops with a message naming the object; stdout carries progress lines only.
#   test_broken_datafile.sh BINARY DATAFILE [PART]   (all parts when none is named)
# parts: missing cut smeared nested inside changed rewritten
source "$(dirname "$0")/lib.sh"
part=${3:-}
wants() { [ -z "$part" ] || [ "$part" = "$1" ]; }
start_display

orig="$E2E_DIR/objects"
mkdir -p "$orig"
( cd "$orig" && for o in font.dat gnome.dat title.tga menu.tga level.tga map1.tga g1.wav g2.wav \
    g3.wav gd.wav grass.tga water1.tga water2.tga water3.tga water4.tga block.tga exit.tga \
    beacon.tga barrier.tga trap.tga mouse.tga; do
    timeout 20 dat -x "$E2E_DATAFILE" "$o" </dev/null >/dev/null || fail "cannot extract $o"
  done )
tiles="grass.tga water1.tga water2.tga water3.tga water4.tga block.tga exit.tga beacon.tga barrier.tga trap.tga mouse.tga"
backgrounds="title.tga menu.tga level.tga"
voices="g1.wav g2.wav g3.wav gd.wav"

variant="$E2E_DIR/variant.dat"
fresh() { cp "$E2E_DATAFILE" "$variant"; }
dat_quiet() { timeout 20 dat "$@" </dev/null >/dev/null || fail "dat $*"; }
# replace TYPE FILE...: each file (named as its object) takes the place of that object.
replace() {
  local type=$1 f
  shift
  for f in "$@"; do dat_quiet -d "$variant" "$(basename "$f")"; done
  ( cd "$(dirname "$1")" && for f in "$@"; do dat_quiet -a -k -t "$type" "$variant" "$(basename "$f")"; done )
}
# Broken copies of objects in $E2E_DIR/broken: cut to N bytes, or the first 18 bytes (a TGA
# header; a WAV's RIFF and format header) overwritten with 0xff (absurd sizes) or with zeros.
broken="$E2E_DIR/broken"
cut_to() { local n=$1 o; shift; rm -rf "$broken"; mkdir -p "$broken"; for o in "$@"; do head -c "$n" "$orig/$o" >"$broken/$o"; done; }
cut_half() { local o; rm -rf "$broken"; mkdir -p "$broken"; for o in "$@"; do head -c $(( $(stat -c %s "$orig/$o") / 2 )) "$orig/$o" >"$broken/$o"; done; }
smear() {
  local byte=$1 o; shift
  rm -rf "$broken"; mkdir -p "$broken"
  for o in "$@"; do
    cp "$orig/$o" "$broken/$o"
    printf "$byte%.0s" $(seq 18) | dd of="$broken/$o" bs=1 seek=0 conv=notrunc status=none
  done
}
# patch FILE OFFSET BYTES: BYTES (printf escapes) written over FILE at OFFSET.
patch() { printf "$3" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none; }
copies() { local o; rm -rf "$broken"; mkdir -p "$broken"; for o in "$@"; do cp "$orig/$o" "$broken/$o"; done; }
in_broken() { local o; for o in "$@"; do echo "$broken/$o"; done; }

progress='^(Loading font\.|Intro\.|Menu\.|Game: Map "dat/marrowdale\.dat#map1\.tga"\.|Loading tiles\.|Trimmed [0-9]+, [0-9]+ to [0-9]+, [0-9]+\.|Uploaded [0-9]+, [0-9]+\.)$'
variants=0

# Waits up to $2 seconds for stdout line $1; returns 1 (no failure) if the game ends first.
reaches() {
  local i
  for i in $(seq $(( ${2:-10} * 10 ))); do
    grep -qxF -- "$1" "$E2E_DIR/stdout" 2>/dev/null && return 0
    kill -0 "$E2E_GAME_PID" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Under load a key can land while the next scene is still opening, and the game stays where it
# was: one more Escape a second, for up to $1 seconds, finishes the way out.
escape_until_gone() {
  local i
  for i in $(seq "$1"); do
    sleep 1
    kill -0 "$E2E_GAME_PID" 2>/dev/null || return 0
    xdotool key Escape
  done
}

# Title, menu, level card, a second of level 1 with a beacon and barriers, then Esc out to the
# level screen, Esc to the menu and Esc to leave. Whatever the game did, it must be gone after.
drive() {
  use_datafile "$variant"
  start_game
  if reaches "Intro." 10; then
    # Keys a few ticks apart, so that each lands in the scene the one before it opened.
    xdotool mousemove 320 240 sleep 0.1 key Return
    if reaches "Menu." 5; then
      xdotool key --delay 150 Return Return
      if reaches 'Game: Map "dat/marrowdale.dat#map1.tga".' 5; then
        xdotool mousemove 300 200 mousedown 3 sleep 0.15 mouseup 3 \
          mousemove 200 300 mousedown 1 mousemove 260 320 sleep 0.15 mouseup 1
        xdotool key --delay 200 Escape Escape Escape
      fi
    fi
  fi
  escape_until_gone 8
  wait_exit 5
  status=$E2E_STATUS
  variants=$((variants + 1))
  echo "$1: status $status; $(grep -m1 -F 'marrowdale.dat#' "$E2E_DIR/stderr" || echo 'nothing named on stderr')"
  grep -vEq "$progress" "$E2E_DIR/stdout" && fail "$1: stdout holds more than progress lines: $(grep -vE "$progress" "$E2E_DIR/stdout" | head -3)"
  return 0
}

# expect_plays WHAT [NAMED]: the game went all the way and left with 0; NAMED must be on stderr.
expect_plays() {
  drive "$1"
  [ "$status" = 0 ] || fail "$1: status $status; stderr: $(tail -3 "$E2E_DIR/stderr")"
  [ "$(grep -cxF "Menu." "$E2E_DIR/stdout")" = 2 ] || fail "$1: did not come back to the menu: $(cat "$E2E_DIR/stdout" | grep -v Trimmed | grep -v Uploaded)"
  grep -qF 'Game: Map' "$E2E_DIR/stdout" || fail "$1: the level did not start"
  [ -z "${2:-}" ] || grep -qF "$2" "$E2E_DIR/stderr" || fail "$1: stderr does not name $2"
}

# expect_stops WHAT NAMED: the game ended with a non-zero status and named NAMED on stderr.
expect_stops() {
  drive "$1"
  [ "$status" != 0 ] && [ "$status" -lt 128 ] || fail "$1: status $status (a stop with a message was expected)"
  grep -qF "$2" "$E2E_DIR/stderr" || fail "$1: stderr does not name $2: $(tail -3 "$E2E_DIR/stderr")"
}

# expect_no_font WHAT: "Loading font." and status 255, as without any datafile.
expect_no_font() {
  drive "$1"
  [ "$status" = 255 ] || fail "$1: status $status"
  [ "$(cat "$E2E_DIR/stdout")" = "Loading font." ] || fail "$1: stdout $(cat "$E2E_DIR/stdout")"
}

# expect_plays_or_stops WHAT NAMED: a garbled object may still load as some picture or sound;
# either the game plays on, or it stops and names the object.
expect_plays_or_stops() {
  drive "$1"
  if [ "$status" = 0 ]; then
    [ "$(grep -cxF "Menu." "$E2E_DIR/stdout")" = 2 ] || fail "$1: did not come back to the menu"
  else
    [ "$status" -lt 128 ] || fail "$1: killed by signal $((status - 128)); stderr: $(tail -3 "$E2E_DIR/stderr")"
    grep -qF "$2" "$E2E_DIR/stderr" || fail "$1: status $status, and stderr does not name $2"
  fi
}

# expect_plays_or_no_font WHAT: a font whose pixels changed draws garbled text; one whose sizes
# changed is no font at all.
expect_plays_or_no_font() {
  drive "$1"
  if [ "$status" = 0 ]; then
    [ "$(grep -cxF "Menu." "$E2E_DIR/stdout")" = 2 ] || fail "$1: did not come back to the menu"
  else
    [ "$status" = 255 ] && [ "$(cat "$E2E_DIR/stdout")" = "Loading font." ] || fail "$1: status $status"
  fi
}

if wants missing; then
# Missing objects. The backgrounds, the voices and the tile pictures are each loaded on their
# own, so each group goes missing at once and every member must be named. map2..map7 are read
# only when their levels start, exactly as map1 is.
fresh; dat_quiet -d "$variant" font.dat; expect_no_font "font.dat missing"
fresh; dat_quiet -d "$variant" map1.tga; expect_stops "map1.tga missing" map1.tga
fresh; dat_quiet -d "$variant" gnome.dat; expect_plays "gnome.dat missing" gnome.dat
for group in "$backgrounds" "$voices" "$tiles"; do
  fresh; dat_quiet -d "$variant" $group; expect_plays "$group missing"
  for o in $group; do grep -qF "$o" "$E2E_DIR/stderr" || fail "$o missing: not named on stderr"; done
done

fi

if wants cut; then
# Truncated copies.
fresh; cut_half font.dat; replace DATA $(in_broken font.dat); expect_no_font "font.dat cut in half"
fresh; cut_half gnome.dat; replace DATA $(in_broken gnome.dat); expect_plays "gnome.dat cut in half" gnome.dat
fresh; cut_half map1.tga; replace DATA $(in_broken map1.tga); expect_stops "map1.tga cut in half" map1.tga
fresh; cut_to 10 map1.tga; replace DATA $(in_broken map1.tga); expect_stops "map1.tga cut to 10 bytes" map1.tga
fresh; cut_half $backgrounds $tiles $voices; replace DATA $(in_broken $backgrounds $tiles $voices)
expect_plays_or_stops "pictures and voices cut in half" "marrowdale.dat#"
fresh; cut_to 10 $backgrounds $tiles $voices; replace DATA $(in_broken $backgrounds $tiles $voices)
expect_plays "pictures and voices cut to 10 bytes"

fi

if wants smeared; then
# Garbled headers: absurd sizes and kinds (0xff), and empty ones (zeros).
for byte in '\xff' '\x00'; do
  fresh; smear "$byte" font.dat; replace DATA $(in_broken font.dat); expect_no_font "font.dat smeared with $byte"
  fresh; smear "$byte" gnome.dat; replace DATA $(in_broken gnome.dat); expect_plays "gnome.dat smeared with $byte" gnome.dat
  fresh; smear "$byte" map1.tga; replace DATA $(in_broken map1.tga); expect_stops "map1.tga smeared with $byte" map1.tga
  fresh; smear "$byte" $backgrounds $tiles $voices; replace DATA $(in_broken $backgrounds $tiles $voices)
  expect_plays_or_stops "pictures and voices smeared with $byte" "marrowdale.dat#"
done

# Voices whose samples claim -2^31 bytes (the library would ask for 2^63): each is named as
# missing, and the game plays on silent.
fresh; copies $voices
for o in $voices; do
  at=$(grep -boa -m1 data "$broken/$o" | cut -d: -f1)
  patch "$broken/$o" $((at + 4)) '\x00\x00\x00\x80'
done
replace DATA $(in_broken $voices)
expect_plays "voices claiming -2^31 bytes"
for o in $voices; do
  grep -qxF "Missing sound \"dat/marrowdale.dat#$o\"." "$E2E_DIR/stderr" || fail "voices claiming -2^31 bytes: $o not named"
done

fi

if wants nested; then
# Garbled nested datafiles in place: bytes of the outer file overwritten inside font.dat and
# gnome.dat, which stay FILE objects (the copies above went back in as plain data). The first
# smear hits the header of the first object inside, the second the packed pictures themselves
# (gnome.dat packs about 59 kB).
# smear_in OBJECT SKIP COUNT: COUNT bytes of 0xff, SKIP bytes after the object's FILE header.
smear_in() {
  local at
  at=$(grep -boa -m1 "$1" "$variant" | head -1 | cut -d: -f1)
  [ -n "$at" ] || fail "no $1 in the datafile"
  at=$((at + ${#1} + 12 + $2))  # the name, then "FILE" and its two sizes
  printf '\xff%.0s' $(seq "$3") | dd of="$variant" bs=1 seek="$at" conv=notrunc status=none
}
fresh; smear_in font.dat 0 24; expect_no_font "font.dat: the font's header smeared"
fresh; smear_in font.dat 200 64; expect_plays_or_no_font "font.dat: the glyphs smeared"
fresh; smear_in gnome.dat 0 24; expect_plays "gnome.dat: the first frame's header smeared" gnome.dat
fresh; smear_in gnome.dat 30000 256; expect_plays_or_stops "gnome.dat: frames smeared" gnome.dat

# Nested datafiles that are whole but hold the wrong things: a picture where the font should be,
# and only 8 of the 64 gnome frames.
nested="$E2E_DIR/nested"
mkdir -p "$nested"
( cd "$nested" && dat_quiet -a -t BMP font.dat "$orig/grass.tga" )
fresh; replace FILE "$nested/font.dat"; expect_no_font "font.dat holding a picture"
for i in 0 1 2 3 4 5 6 7; do cp "$orig/mouse.tga" "$nested/frame$i.tga"; done
( cd "$nested" && dat_quiet -a -k -n0 -t BMP gnome.dat frame?.tga )
fresh; replace FILE "$nested/gnome.dat"; expect_plays "gnome.dat with 8 frames" gnome.dat

# Nested datafiles holding more than the game uses: the font, then a palette; the 64 frames,
# then plain data. The game takes what it uses from them and plays, gnomes and all.
more="$E2E_DIR/more"
mkdir -p "$more"
cp "$orig/font.dat" "$orig/gnome.dat" "$more/"
cp "$orig/g1.wav" "$more/zz.wav"  # the grabber sorts objects by name: this one goes last
( cd "$more" && dat_quiet -a -t PAL font.dat "$orig/map1.tga" && dat_quiet -k -a -t DATA gnome.dat zz.wav )
fresh; replace FILE "$more/font.dat"; expect_plays "font.dat: the font, then a palette"
fresh; replace FILE "$more/gnome.dat"; expect_plays "gnome.dat: the frames, then plain data"
grep -qF gnome.dat "$E2E_DIR/stderr" && fail "gnome.dat with more inside: $(grep -F gnome.dat "$E2E_DIR/stderr")"

fi

if wants inside; then
# Damage inside the data. patch FILE AT BYTES: overwrites bytes (\xNN escapes) from offset AT.
# The first object's name said to be 4096 bytes long: looking it up would read them all onto
# the stack, so the datafile is as good as missing.
fresh; patch "$variant" 20 '\x00\x00\x10\x00'; expect_no_font "the datafile: a name of 4096 bytes"
map_pixels=$((18 + 768))  # map1.tga: the header, then 256 map entries of 3 bytes, then 64x64 pixels

# A colour map longer than the reader's 256 entries: in a map, and given to true-colour pictures
# (map type 1, 65535 entries of 24 bits) where the header said there was none.
fresh; copies map1.tga; patch "$broken/map1.tga" 5 '\x01\x01'; replace DATA $(in_broken map1.tga)
expect_stops "map1.tga: a colour map of 257 entries" map1.tga
fresh; copies title.tga grass.tga mouse.tga
for o in title.tga grass.tga mouse.tga; do patch "$broken/$o" 1 '\x01'; patch "$broken/$o" 5 '\xff\xff\x18'; done
replace DATA $(in_broken title.tga grass.tga mouse.tga); expect_plays "title, grass, mouse: colour maps of 65535 entries"
for o in title.tga grass.tga mouse.tga; do grep -qF "#$o" "$E2E_DIR/stderr" || fail "colour maps: $o not named on stderr"; done

# Byte flips in the middle of pictures: the header still holds, so they load as changed art.
fresh; copies title.tga grass.tga map1.tga
for o in title.tga grass.tga map1.tga; do patch "$broken/$o" $(( $(stat -c %s "$broken/$o") / 2 )) '\x5a'; done
replace DATA $(in_broken title.tga grass.tga map1.tga); expect_plays "title, grass, map1: a byte flipped in the middle"

# map1.tga run-length coded, each 64-pixel row one packet: whole, with packets longer than their
# rows, and with the stream cut. coded_map PACKET: PACKET heads each row (\x3f: 64 raw pixels).
coded_map() {
  local row o="$broken/map1.tga"
  rm -rf "$broken"; mkdir -p "$broken"
  head -c $map_pixels "$orig/map1.tga" >"$o"
  patch "$o" 2 '\x09'
  for row in $(seq 0 63); do
    printf "$1" >>"$o"
    tail -c +$((map_pixels + row * 64 + 1)) "$orig/map1.tga" | head -c 64 >>"$o"
  done
}
fresh; coded_map '\x3f'; replace DATA $(in_broken map1.tga); expect_plays "map1.tga run-length coded"
fresh; coded_map '\x7f'; replace DATA $(in_broken map1.tga); expect_stops "map1.tga: packets past their rows" map1.tga
fresh; coded_map '\x3f'; truncate -s $((map_pixels + 40 * 65 + 20)) "$broken/map1.tga"; replace DATA $(in_broken map1.tga)
expect_stops "map1.tga: the coded stream cut" map1.tga

# The font's own bytes, changed in place in a copy of the datafile stored without compression.
plain="$E2E_DIR/plain.dat"
cp "$E2E_DATAFILE" "$plain"
dat_quiet -d "$plain" font.dat
( cd "$orig" && dat_quiet -c0 -a -k -t FILE "$plain" font.dat )
font_at=$(grep -boa -m1 FONT_PCX "$plain" | head -1 | cut -d: -f1)
[ -n "$font_at" ] || fail "no font in the unpacked datafile"
font_at=$((font_at + 8 + 12))  # the font's name, then "FONT" and its two sizes
font_size=$((0x$(od -An -tx1 -j $((font_at - 4)) -N 4 "$plain" | tr -d ' \n')))
# The font: a height of 0, one range (2 bytes), its depth (1), first and last character (4 + 4),
# then each glyph's width and height (2 + 2) and pixels.
cp "$plain" "$variant"; patch "$variant" $((font_at + 12)) '\x1f'
expect_no_font "font.dat: its range ends before it starts"
cp "$plain" "$variant"; patch "$variant" $((font_at + 13 + 4 + 40)) '\x20'
expect_plays "font.dat: a pixel of the first glyph changed"
cp "$plain" "$variant"; patch "$variant" $((font_at + font_size / 2)) '\xff'
expect_plays_or_no_font "font.dat: a byte flipped in the middle"

fi

if wants changed; then
# The datafile replaced while the game shows its title, by one whose list of objects is damaged:
# its first name 4096 bytes long, or its first object's stored size -12. Every later load walks
# the list again, so the level's map is refused as missing (status 1): no smashed stack, no
# endless loop.
first_name=$(grep -boa -m1 NAME "$E2E_DATAFILE" | head -1 | cut -d: -f1)
name_size=$((first_name + 4))
first_object_size=$((name_size + 4 + $(od -An -tu1 -j $((name_size + 3)) -N1 "$E2E_DATAFILE") + 4))
for damage in "$name_size \x00\x00\x10\x00" "$first_object_size \xff\xff\xff\xf4"; do
  read -r at bytes <<<"$damage"
  fresh; patch "$variant" "$at" "$bytes"
  use_datafile
  start_game
  wait_for_line "Intro." 10
  cp "$variant" "$E2E_DIR/run/dat/new.dat"
  mv "$E2E_DIR/run/dat/new.dat" "$E2E_DIR/run/dat/marrowdale.dat"
  xdotool mousemove 320 240 sleep 0.1 key Return
  wait_for_line "Menu." 5
  xdotool key --delay 300 Return Return
  wait_exit 10
  variants=$((variants + 1))
  [ "$E2E_STATUS" = 1 ] || fail "replaced at byte $at: status $E2E_STATUS"
  grep -qxF 'Missing level map "dat/marrowdale.dat#map1.tga".' "$E2E_DIR/stderr" ||
    fail "replaced at byte $at: $(tail -3 "$E2E_DIR/stderr")"
done
fi

if wants rewritten; then
# The datafile rewritten in place right after start-up has read it, by one whose font.dat counts
# more objects than it holds (the library's reader would read past it). Start-up goes on with the
# bytes it read and checked, and the later loads find every other object unchanged: the game
# plays. The same file given from the start is refused as no font at all.
cc -shared -fPIC -o "$E2E_DIR/rewrite.so" "$(dirname "$0")/rewrite_after_read.c" -ldl || fail "cannot build the shim"
damaged="$E2E_DIR/font_count.dat"
cp "$E2E_DATAFILE" "$damaged"
dat_quiet -d "$damaged" font.dat
( cd "$orig" && dat_quiet -c0 -a -k -t FILE "$damaged" font.dat )
count_at=$(( $(grep -boa -m1 'font.dat' "$damaged" | cut -d: -f1) + 8 + 12 ))
patch "$damaged" "$count_at" '\x00\x00\x00\x09'
game=$E2E_BINARY
printf '#!/bin/sh\nLD_PRELOAD="%s" MARROWDALE_REWRITE_WITH="%s" exec "%s"\n' \
  "$E2E_DIR/rewrite.so" "$damaged" "$game" >"$E2E_DIR/rewriting"
chmod +x "$E2E_DIR/rewriting"
E2E_BINARY="$E2E_DIR/rewriting"
fresh
expect_plays "font.dat's count raised right after start-up read the datafile"
grep -qxF "datafile rewritten" "$E2E_DIR/stderr" || fail "the datafile was not rewritten"
E2E_BINARY=$game
cp "$damaged" "$variant"
expect_no_font "font.dat's count raised from the start"
fi

echo "broken datafile${part:+ ($part)}: $variants variants, ok"
