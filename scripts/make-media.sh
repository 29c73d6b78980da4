#!/bin/sh
# Regenerates Mirthel's media files in media/: the spoken prompts, numbers
# and feedback sounds (WAV, spoken by espeak-ng and converted by sox to mono
# 16 kHz 16-bit) and the animation clips (AVI, drawn by tools/mkmedia).
#
# English lies in media/ itself. Another language has a folder of its own
# (media/es/) with the same file names: every sound, and the clips that
# draw words; the program takes a file from there when it runs in that
# language and the folder has it, else the English one.
#
# The files are committed; the build only copies them into the program
# folder, so neither the build nor the tests need this script or its tools.
# Running it again writes the same files.
#
# Needs: espeak-ng and sox (apt-get install espeak-ng sox), and the packages
# of scripts/install-deps.sh to build mkmedia.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MIRTHEL_BUILD_DIR:-$root/build}
out=$root/media

for tool in espeak-ng sox cmake; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "make-media: $tool is missing (apt-get install espeak-ng sox cmake)" >&2
    exit 1
  fi
done

mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

# Animation clips.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja >/dev/null
fi
cmake --build "$build" --target mkmedia >/dev/null
QT_QPA_PLATFORM=offscreen "$build/tools/mkmedia/mkmedia" "$out" >/dev/null
QT_QPA_PLATFORM=offscreen "$build/tools/mkmedia/mkmedia" --language es "$out/es" >/dev/null

# say FILE TEXT: speaks TEXT into FILE (below media/) in the voice $voice,
# without the silence around it.
say() {
  espeak-ng -v "$voice" -s 140 -w "$work/raw.wav" "$2"
  sox -D -R "$work/raw.wav" -r 16000 -c 1 -b 16 "$out/$1" \
    silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse pad 0.03 0.08 norm -1
}

# English.
voice=en-gb+f3

# Login prompts.
say teacher.wav "Click on your teacher's name"
say student.wav "Now click on your name"
say password.wav "Type your password"

# Numbers and operators for reading questions aloud.
n=0
for word in zero one two three four five six seven eight nine ten \
            eleven twelve thirteen fourteen fifteen; do
  say "$n.wav" "$word"
  n=$((n + 1))
done
say t.wav "times"
say a.wav "add"
say -.wav "take away"
say d.wav "divided by"

# Feedback after a test.
say toolong.wav "Oh dear, that took too long. Try to be a little quicker next time."
say mirthel.wav "Wow! A new personal best! Well done!"
say dnalevel.wav "Down a level. Don't worry, keep practising and you will soon be back up."
say upalevel.wav "Fantastic! You have gone up a level!"
say r1.wav "Great work!"
say r2.wav "Super duper!"
say r3.wav "You're a star!"
say r4.wav "Awesome! Keep it up!"

# Spanish (Spain), the same files in media/es/.
voice=es+f3
mkdir -p "$out/es"

say es/teacher.wav "Haz clic en el nombre de tu profesor"
say es/student.wav "Ahora haz clic en tu nombre"
say es/password.wav "Escribe tu contraseña"

n=0
for word in cero uno dos tres cuatro cinco seis siete ocho nueve diez \
            once doce trece catorce quince; do
  say "es/$n.wav" "$word"
  n=$((n + 1))
done
say es/t.wav "por"
say es/a.wav "más"
say es/-.wav "menos"
say es/d.wav "entre"

say es/toolong.wav "¡Vaya! Has tardado demasiado. La próxima vez, intenta ir un poco más rápido."
say es/mirthel.wav "¡Guau! ¡Un nuevo récord personal! ¡Muy bien!"
say es/dnalevel.wav "Bajas un nivel. No te preocupes: sigue practicando y pronto volverás a subir."
say es/upalevel.wav "¡Fantástico! ¡Has subido de nivel!"
say es/r1.wav "¡Buen trabajo!"
say es/r2.wav "¡Requetebién!"
say es/r3.wav "¡Eres una estrella!"
say es/r4.wav "¡Increíble! ¡Sigue así!"

echo "make-media: media files written to $out"
