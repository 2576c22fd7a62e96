#include "platform/gui/gdi/RegionData.h"

#include <utility>

namespace {

cairo_rectangle_int_t ToCairo(const RECT& r) {
  if (r.right <= r.left || r.bottom <= r.top) return {0, 0, 0, 0};
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

}  // namespace

RegionData::RegionData() : m_region(cairo_region_create()) {}

RegionData::RegionData(const RECT& rect) {
  const cairo_rectangle_int_t r = ToCairo(rect);
  m_region = cairo_region_create_rectangle(&r);
}

RegionData::RegionData(const RegionData& other) : m_region(cairo_region_copy(other.m_region)) {}

RegionData::RegionData(RegionData&& other) noexcept : m_region(std::exchange(other.m_region, nullptr)) {}

RegionData& RegionData::operator=(const RegionData& other) {
  if (this != &other) {
    cairo_region_t* copy = cairo_region_copy(other.m_region);
    if (m_region) cairo_region_destroy(m_region);
    m_region = copy;
  }
  return *this;
}

RegionData& RegionData::operator=(RegionData&& other) noexcept {
  std::swap(m_region, other.m_region);
  return *this;
}

RegionData::~RegionData() {
  if (m_region) cairo_region_destroy(m_region);
}

bool RegionData::IsEmpty() const { return !m_region || cairo_region_is_empty(m_region); }

RECT RegionData::Box() const {
  if (IsEmpty()) return {0, 0, 0, 0};
  cairo_rectangle_int_t r;
  cairo_region_get_extents(m_region, &r);
  return {r.x, r.y, r.x + r.width, r.y + r.height};
}

int RegionData::Kind() const {
  const int n = RectCount();
  return n == 0 ? 1 : n == 1 ? 2 : 3;
}

int RegionData::RectCount() const { return m_region ? cairo_region_num_rectangles(m_region) : 0; }

RECT RegionData::RectAt(int index) const {
  cairo_rectangle_int_t r;
  cairo_region_get_rectangle(m_region, index, &r);
  return {r.x, r.y, r.x + r.width, r.y + r.height};
}

bool RegionData::Contains(int x, int y) const { return m_region && cairo_region_contains_point(m_region, x, y); }

bool RegionData::Touches(const RECT& rect) const {
  const cairo_rectangle_int_t r = ToCairo(rect);
  if (r.width == 0) return false;
  return m_region && cairo_region_contains_rectangle(m_region, &r) != CAIRO_REGION_OVERLAP_OUT;
}

bool RegionData::operator==(const RegionData& other) const {
  return cairo_region_equal(m_region, other.m_region);
}

void RegionData::Clear() {
  if (m_region) cairo_region_destroy(m_region);
  m_region = cairo_region_create();
}

void RegionData::Union(const RegionData& other) { cairo_region_union(m_region, other.m_region); }

void RegionData::Union(const RECT& rect) {
  const cairo_rectangle_int_t r = ToCairo(rect);
  if (r.width) cairo_region_union_rectangle(m_region, &r);
}

void RegionData::Intersect(const RegionData& other) { cairo_region_intersect(m_region, other.m_region); }

void RegionData::Intersect(const RECT& rect) {
  const cairo_rectangle_int_t r = ToCairo(rect);
  cairo_region_intersect_rectangle(m_region, &r);
}

void RegionData::Subtract(const RegionData& other) { cairo_region_subtract(m_region, other.m_region); }

void RegionData::Subtract(const RECT& rect) {
  const cairo_rectangle_int_t r = ToCairo(rect);
  if (r.width) cairo_region_subtract_rectangle(m_region, &r);
}

void RegionData::Xor(const RegionData& other) { cairo_region_xor(m_region, other.m_region); }

void RegionData::Offset(int dx, int dy) { cairo_region_translate(m_region, dx, dy); }
