# One built-in player's chart in docs/balance.md: per level the stars of the win, the tries it
# took and the seconds of the winning fight (median, with the range over the seeds). Called by
# scripts/balance.sh with `data`, `out` and `profile` set.
set terminal pngcairo size 960,900 font "DejaVu Sans,11"
set output out
stats data using 1 name "level" nooutput
stats data using 6 name "tries" nooutput
set multiplot layout 3,1 title sprintf("The %s: stars, tries and fight time per level", profile)
# The three panels share one level axis.
set xrange [level_min - 0.6 : level_max + 0.6]
set xtics 1
set lmargin 10
set rmargin 20
set grid ytics
set key outside right top vertical
set boxwidth 0.6
set style fill solid 0.5

set ylabel "stars"
set yrange [0:3.5]
set ytics 0,1,3
plot data using 1:3 with boxes lc rgb "#e0a020" title "median", \
     data using 1:3:2:4 with yerrorbars lc rgb "#805000" pt 0 title "min to max"

set ylabel "tries"
set yrange [0 : tries_max + 1]
set ytics 1
plot data using 1:5 with boxes lc rgb "#60a060" title "median", \
     data using 1:6 with points pt 7 lc rgb "#205020" title "max"

set xlabel "level"
set ylabel "fight (s)"
set ytics autofreq
set yrange [0:*]
plot data using 1:8 with linespoints lw 2 pt 7 lc rgb "#2060c0" title "median", \
     data using 1:8:7:9 with yerrorbars lc rgb "#103060" pt 0 title "min to max"
unset multiplot
