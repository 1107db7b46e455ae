# shellcheck shell=bash disable=SC2034  # read by the scripts that source it
# What the results window says after a conversion, as far as the author's address: its first
# sentence (misspelt as it always was), the run of spaces that makes the label wrap, and the start
# of the second.
readonly success_sentence="Pruneway scanned this file and removed all non-compatable lines."
readonly success_text="$success_sentence$(printf '%74s' '')If the converted file does not work, please email "
