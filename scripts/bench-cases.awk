# Cases for the benchmarks of deltaq, as batch lines: ranges around the defaults, both decimal marks,
# compositions varying, and one case in fifty with a field left empty. Usage: awk -v n=LINES -f bench-cases.awk
BEGIN {
  srand(1);
  for (i = 0; i < n; ++i) {
    mark = (i % 2) ? "," : ".";
    t1 = int(rand() * 60) - 40; t2 = t1 + int(rand() * 80);
    p1 = int(rand() * 400) + 100; p2 = p1 + int(rand() * 600);
    pa = sprintf("%d%s%d", 95 + int(rand() * 10), mark, int(rand() * 1000));
    n2 = sprintf("%d%s%02d", int(rand() * 5), mark, int(rand() * 100));
    co2 = sprintf("%d%s%02d", int(rand() * 5), mark, int(rand() * 100));
    ro = sprintf("0%s%04d", mark, 6500 + int(rand() * 2000));
    nn2 = sprintf("%d%s%d", int(rand() * 5), mark, int(rand() * 10));
    nco2 = (i % 50 == 0) ? "" : sprintf("%d", int(rand() * 5));
    nro = sprintf("0%s%02d", mark, 65 + int(rand() * 20));
    printf "%d;%d;%d;%d;%s;%s;%s;%s;%s;%s;%s\n", t1, t2, p1, p2, pa, n2, co2, ro, nn2, nco2, nro;
  }
}
