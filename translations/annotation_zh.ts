<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>paint</name>
    <message>
        <location filename="../app/forms/paint.ui" line="+14"/>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <location line="+88"/>
        <source>

鼠标</source>
        <translation>

鼠标</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>

画线</source>
        <translation>

画线</translation>
    </message>
    <message>
        <location line="+18"/>
        <location filename="../app/annotation/paint.cpp" line="+179"/>
        <location line="+157"/>
        <source>

画笔</source>
        <translation>

画笔</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>

荧光笔</source>
        <translation>

荧光笔</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>

闪线</source>
        <translation>

闪线</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>

黑板擦</source>
        <translation>

黑板擦</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>

清空</source>
        <translation>

清空</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>

线形</source>
        <translation>

线形</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>

颜色</source>
        <translation>

颜色</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>

线宽</source>
        <translation>

线宽</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>

透明度</source>
        <translation>

透明度</translation>
    </message>
    <message>
        <location line="+18"/>
        <location filename="../app/annotation/paint.cpp" line="-120"/>
        <location line="+121"/>
        <source>

桌面</source>
        <translation>

桌面</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>

保存</source>
        <translation>

保存</translation>
    </message>
    <message>
        <location filename="../app/annotation/paint.cpp" line="-234"/>
        <source>5 像素</source>
        <translation>5 像素</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>10 像素</source>
        <translation>10 像素</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>15 像素</source>
        <translation>15 像素</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>20 像素</source>
        <translation>20 像素</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>实线</source>
        <translation>实线</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>虚线</source>
        <translation>虚线</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>点线</source>
        <translation>点线</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>虚点线</source>
        <translation>虚点线</translation>
    </message>
    <message>
        <location line="+73"/>
        <location line="+157"/>
        <source>

退出</source>
        <translation>

退出</translation>
    </message>
    <message>
        <location line="-120"/>
        <location line="+121"/>
        <source>

展台</source>
        <translation>

展台</translation>
    </message>
    <message>
        <location line="-113"/>
        <source>选取颜色</source>
        <translation>选取颜色</translation>
    </message>
    <message>
        <location line="+75"/>
        <source>保存结果</source>
        <translation>保存结果</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+13"/>
        <location line="+4"/>
        <source>保存失败!!</source>
        <translation>保存失败!!</translation>
    </message>
    <message>
        <location line="-17"/>
        <source>这个桌面不允许程序截取屏幕。</source>
        <translation>这个桌面不允许程序截取屏幕。</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>资料库的语言未知，找不到图片文件夹。</source>
        <translation>资料库的语言未知，找不到图片文件夹。</translation>
    </message>
</context>
</TS>
