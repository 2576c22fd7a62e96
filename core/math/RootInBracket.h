#pragma once
// The bisection shared by the implied volatility and the par yield: the root
// of f in the bracket [1e-7, 100].
#include <cmath>

namespace Qn::Core {

// valuation(x, value) returns 0 and sets value = f(x), or a failure status
// that is passed on. A bracket whose ends have the same sign (or give no
// number) returns noBracket. Bisection stops when |f(mid)| < 0.0001 or the
// width is below 0.00001 (about 24 valuations), with root = mid.
template <class Valuation>
int RootInBracket(Valuation valuation, int noBracket, double& root) {
  double lo = 1e-7;
  double hi = 100;
  double fLo;
  double fHi;
  if (const int status = valuation(lo, fLo)) return status;
  if (const int status = valuation(hi, fHi)) return status;
  if (!(fLo * fHi <= 0)) return noBracket;
  if (fLo * fHi == 0) {
    root = fLo == 0 ? lo : hi;
    return 0;
  }
  for (;;) {
    const double width = hi - lo;
    const double mid = (lo + hi) / 2;
    double fMid;
    valuation(mid, fMid);
    if (std::fabs(fMid) < 0.0001 || width < 0.00001) {
      root = mid;
      return 0;
    }
    if (fMid * fHi < 0) lo = mid;
    else hi = mid;
  }
}

}  // namespace Qn::Core
