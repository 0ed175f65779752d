# The chart of docs/balance.md: stars per level (median, with the range over the seeds) and
# the median money once each level's reward was paid. Called by scripts/balance.sh with
# `data` and `out` set.
set terminal pngcairo size 960,480 font "DejaVu Sans,11"
set output out
set title "Campaign balance: stars and money per level" offset 0,-0.3
set xlabel "level"
set xtics 1
set autoscale xfix
set offsets 0.6, 0.6, 0, 0
set ylabel "stars (median, range over seeds)"
set yrange [0:3.5]
set ytics 0,1,3 nomirror
set y2label "money after the level (median)"
set y2range [0:*]
set y2tics
set key outside top center horizontal
set grid ytics
set boxwidth 0.6
set style fill solid 0.5
plot data using 1:3 with boxes lc rgb "#e0a020" title "stars (median)", \
     data using 1:3:2:4 with yerrorbars lc rgb "#805000" pt 0 title "stars (min to max)", \
     data using 1:5 axes x1y2 with linespoints lw 2 pt 7 lc rgb "#2060c0" title "money"
